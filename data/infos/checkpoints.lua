-- The story's milestones, one group per chapter (the group is the chapter's
-- name). Events: "room[name]" when the room is entered, "keyword[condition]"
-- once the keyword condition holds, "invitem[name]" once the inventory holds
-- the whole set of the item. HintData names, per room, the items that
-- lead towards the checkpoint.
Checkpoints = {
  -- A key is found once the flower bed gives up the brass one, or once the
  -- hall's own key has unlocked the study door ("^" reads as "or").
  { Name = "key_found", Group = "cottage",
    Events = "keyword[%c:keyword[flower_bed_dug] ^ keyword[door_unlocked]]",
    Description = "The brass key is dug up in the garden", HintData = "garden[flower_bed]" },
  { Name = "door_opened", Group = "cottage", Events = "keyword[study_door_open]",
    Description = "The study door is unlocked", HintData = "hall[study_door]" },
  { Name = "study_entered", Group = "cottage", Events = "room[study]",
    Description = "The player stands in the study" },
  -- The third lens shard makes the set whole (the inventory posts it): a
  -- side task in a group of its own, so the chapter's run does not wait
  -- for it.
  { Name = "lens_mended", Group = "lens", Events = "invitem[lens_shard]",
    Description = "The three shards of the lamp's lens are found" },
}
