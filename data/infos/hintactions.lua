-- What the room does when it hints at an object: the flower bed points at
-- the trowel until the trowel is found, the door and the chest glow; the
-- key, the lantern, the door and the dark lamp say what they are good for.
HintActions = {
  { Item = "key", Actions = "hint_key" },
  { Item = "lantern", Actions = "hint_lantern" },
  { Item = "flower_bed", Actions = "hint_dig_here", Keyword = "got_trowel" },
  { Item = "flower_bed", Actions = "hint_find_trowel", DisableHintFX = true },
  { Item = "study_door", Actions = "hint_study_door", State = "door_closed" },
  { Item = "sea_chest", Actions = "hint_sea_chest", Keyword = "note_read", State = "sea_chest_closed" },
  { Item = "lighthouse_lamp", Actions = "hint_lighthouse_lamp", State = "lighthouse_lamp_dark" },
}
