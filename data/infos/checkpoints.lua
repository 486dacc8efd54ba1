-- The story's milestones, one group per chapter (the group is the chapter's
-- name). Events: "room[name]" when the room is entered, "keyword[condition]"
-- once the keyword condition holds. HintData names, per room, the items that
-- lead towards the checkpoint.
Checkpoints = {
  { Name = "key_found", Group = "cottage", Events = "keyword[flower_bed_dug]",
    Description = "The brass key is dug up in the garden", HintData = "garden[flower_bed]" },
  { Name = "door_opened", Group = "cottage", Events = "keyword[study_door_open]",
    Description = "The study door is unlocked", HintData = "hall[study_door]" },
  { Name = "study_entered", Group = "cottage", Events = "room[study]",
    Description = "The player stands in the study" },
}
