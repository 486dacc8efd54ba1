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
    Description = "The brass key is dug up in the garden", HintData = "garden[flower_bed], hall[key]" },
  { Name = "door_opened", Group = "cottage", Events = "keyword[study_door_open]",
    Description = "The study door is unlocked", HintData = "hall[study_door]" },
  { Name = "study_entered", Group = "cottage", Events = "room[study]",
    Description = "The player stands in the study" },
  -- The rest of the cottage's road, each step pointed at by the hint while
  -- it is the next one: the desk's search gives the magnifier, the note then
  -- lies in the garden, the magnifier reads it, its symbols open the chest
  -- and the chest's oil and wick light the lamp.
  { Name = "desk_searched", Group = "cottage", Events = "keyword[study_ho_done]",
    Description = "The study desk is searched and the magnifier found", HintData = "study[study_desk]" },
  { Name = "note_found", Group = "cottage", Events = "keyword[got_garden_note]",
    Description = "The keeper's note is picked up in the garden", HintData = "garden[garden_note]" },
  { Name = "note_read", Group = "cottage", Events = "keyword[note_read]",
    Description = "The note is read through the magnifier" },
  { Name = "chest_opened", Group = "cottage", Events = "keyword[chest_lock_done]",
    Description = "The sea chest is open", HintData = "study[sea_chest]" },
  { Name = "lamp_burns", Group = "cottage", Events = "keyword[lamp_lit]",
    Description = "The study lamp burns again", HintData = "study[lighthouse_lamp], hall[lantern]" },
  -- The night: the lamp post and the cottage window lit, then back to the
  -- hall for the ending.
  { Name = "garden_lit", Group = "night", Events = "keyword[garden_lit]",
    Description = "The night garden is lit", HintData = "garden[lamp_post, cottage_window]" },
  -- The third lens shard makes the set whole (the inventory posts it): a
  -- side task in a group of its own, so the chapter's run does not wait
  -- for it.
  { Name = "lens_mended", Group = "lens", Events = "invitem[lens_shard]",
    Description = "The three shards of the lamp's lens are found" },
}
