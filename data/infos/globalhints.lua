-- Hints offered when the current room has nothing left to show, in the
-- order the story needs them. Each names the rooms where its actions run.
GlobalHints = {
  {
    Hint = "HINT_DIG_GARDEN",
    Item = "trowel",
    Chapter = "cottage",
    IncludeKeywords = "visited_garden",
    -- Once the hall's key has opened the study the buried one is no way on.
    ExcludeKeywords = "flower_bed_dug; study_door_open",
    ActionRooms = "garden",
  },
  {
    Hint = "HINT_UNLOCK_STUDY",
    Item = "brass_key",
    Chapter = "cottage",
    IncludeKeywords = "flower_bed_dug",
    ExcludeKeywords = "study_door_open",
    ActionRooms = "hall",
  },
  {
    Hint = "HINT_SEARCH_DESK",
    Chapter = "cottage",
    IncludeKeywords = "study_door_open",
    ExcludeKeywords = "study_ho_done",
    ActionRooms = "study",
  },
  {
    Hint = "HINT_FIND_NOTE",
    Chapter = "cottage",
    IncludeKeywords = "study_ho_done",
    ExcludeKeywords = "got_garden_note",
    ActionRooms = "garden",
  },
  {
    Hint = "HINT_READ_NOTE",
    Item = "garden_note",
    Chapter = "cottage",
    IncludeKeywords = "got_garden_note; has_magnifier",
    ExcludeKeywords = "note_read",
  },
  {
    Hint = "HINT_OPEN_CHEST",
    Chapter = "cottage",
    IncludeKeywords = "note_read",
    ExcludeKeywords = "chest_lock_done",
    ActionRooms = "study",
  },
  -- The chest open, the lamp still wants the keeper's lantern from the hall.
  {
    Hint = "HINT_FETCH_LANTERN",
    Chapter = "cottage",
    IncludeKeywords = "chest_lock_done",
    ExcludeKeywords = "got_lantern; lamp_lit",
    ActionRooms = "hall",
  },
  {
    Hint = "HINT_LIGHT_LAMP",
    Chapter = "cottage",
    IncludeKeywords = "chest_lock_done",
    ExcludeKeywords = "lamp_lit",
    ActionRooms = "study",
  },
}
