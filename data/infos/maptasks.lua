-- The open work of the cottage map's areas. The hall's progress counts the
-- chapter's checkpoints reached there: the key found and the study door
-- opened. The study's and the garden's tasks are open while the player has
-- been there and has not yet done them.
MapTasks = {
  { Name = "hall", ProgressCheckpoints = "key_found, door_opened" },
  { Name = "study", ActiveKeyword = "visited_study", DoneKeyword = "study_ho_done" },
  { Name = "study", ActiveKeyword = "visited_study", DoneKeyword = "chest_lock_done" },
  { Name = "study", ActiveKeyword = "visited_study", DoneKeyword = "lamp_lit" },
  { Name = "garden", ActiveKeyword = "visited_garden", DoneKeyword = "flower_bed_dug" },
  { Name = "garden", ActiveKeyword = "visited_garden", DoneKeyword = "note_read" },
}
