-- The chapter's goals, one goal set. A goal starts while its IncludeKeywords
-- hold and is done once its ExcludeKeywords hold; the note's goal is shown
-- on the easy difficulty only.
Goals = {
  {
    GroupName = "cottage",
    Name = "goal_enter_study",
    Image = "goal_door",
    Chapter = "cottage",
    IncludeKeywords = "visited_hall",
    ExcludeKeywords = "study_door_open",
  },
  {
    GroupName = "cottage",
    Name = "goal_read_note",
    Image = "goal_note",
    Difficulty = "easy",
    Chapter = "cottage",
    IncludeKeywords = "got_garden_note",
    ExcludeKeywords = "note_read",
  },
  {
    GroupName = "cottage",
    Name = "goal_open_chest",
    Image = "goal_chest",
    Chapter = "cottage",
    IncludeKeywords = "study_door_open",
    ExcludeKeywords = "chest_lock_done",
  },
  {
    GroupName = "cottage",
    Name = "goal_light_lamp",
    Image = "goal_lamp",
    Chapter = "cottage",
    IncludeKeywords = "chest_lock_done",
    ExcludeKeywords = "lamp_lit",
  },
  {
    GroupName = "epilogue",
    Name = "goal_epilogue_dawn",
    Image = "goal_lamp",
    Chapter = "epilogue",
  },
}
