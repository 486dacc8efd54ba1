-- What can be used on what. The trowel digs the key out of the flower bed
-- (only once; the dig's actions give the key, rising from the bed); the key
-- opens the study: the brass key of the garden, or the
-- hall's own key, used up on the door. The trowel only rattles the door.
Combinations = {
  {
    ItemA = "trowel",
    ItemB = "flower_bed",
    Prerequisite = "!flower_bed_dug",
    RequisiteString = "MSG_ALREADY_DUG",
    Action = "dig_flower_bed",
    Cursor = "cursor_use",
    OneWay = true,
  },
  {
    ItemA = "brass_key",
    ItemB = "study_door",
    Action = "unlock_study_door",
    Journal = "journal_study_door",
    Cursor = "cursor_use",
    DeleteA = true,
  },
  {
    ItemA = "key",
    ItemB = "study_door",
    Action = "use_key_on_door",
    Cursor = "cursor_use",
    DeleteA = true,
  },
  {
    ItemA = "trowel",
    ItemB = "study_door",
    IsWrong = true,
    ActionOnWrongB = "study_door_shakes",
  },
  -- The bookshelf's brass pin goes into the globe's pole.
  {
    ItemA = "shelf_brass_pin",
    ItemB = "shelf_globe",
    Cursor = "cursor_use",
    DeleteA = true,
    OneWay = true,
  },
  -- Under the magnifier the old letter shows its postscript.
  {
    ItemA = "magnifier",
    ItemB = "old_letter",
    Result = "letter_postscript",
    Cursor = "cursor_use",
    DeleteB = true,
    OneWay = true,
  },
  -- The lit lantern lights the night garden's lamp post.
  {
    ItemA = "lit_lantern",
    ItemB = "lamp_post",
    Action = "light_post_flame",
    Cursor = "cursor_use",
    OneWay = true,
  },
}
