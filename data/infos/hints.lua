-- The texts of the hints: the global hints by name, each with a text for
-- the room it points at and, where the player's progress changes it, for a
-- keyword.
Hints = {
  {
    Name = "HINT_DIG_GARDEN",
    DefaultDesc = "HINT_DIG_GARDEN_AWAY",
    Keyword1 = "got_trowel",
    Desc1 = "HINT_DIG_WITH_TROWEL",
    Room1 = "garden",
    RoomDesc1 = "HINT_DIG_GARDEN_HERE",
  },
  {
    Name = "HINT_UNLOCK_STUDY",
    DefaultDesc = "HINT_UNLOCK_STUDY_AWAY",
    Room1 = "hall",
    RoomDesc1 = "HINT_UNLOCK_STUDY_HERE",
  },
  {
    Name = "HINT_SEARCH_DESK",
    DefaultDesc = "HINT_SEARCH_DESK_TEXT",
    ActiveHint = "HINT_SEARCH_DESK_ACTIVE",
  },
  {
    Name = "HINT_FIND_NOTE",
    DefaultDesc = "HINT_FIND_NOTE_AWAY",
    Room1 = "garden",
    RoomDesc1 = "HINT_FIND_NOTE_HERE",
  },
  { Name = "HINT_READ_NOTE", DefaultDesc = "HINT_READ_NOTE_TEXT" },
  { Name = "HINT_OPEN_CHEST", DefaultDesc = "HINT_OPEN_CHEST_TEXT" },
  {
    Name = "HINT_FETCH_LANTERN",
    DefaultDesc = "HINT_FETCH_LANTERN_AWAY",
    Room1 = "hall",
    RoomDesc1 = "HINT_FETCH_LANTERN_HERE",
  },
  {
    Name = "HINT_LIGHT_LAMP",
    DefaultDesc = "HINT_LIGHT_LAMP_TEXT",
    Room1 = "study",
    RoomDesc1 = "HINT_LIGHT_LAMP_HERE",
  },
}
