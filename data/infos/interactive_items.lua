-- Ways to use an inventory item besides combining it: the note can be read
-- once the magnifier is at hand; before that the player only squints at it.
InteractiveItems = {
  {
    Name = "garden_note",
    Icon = "icon_read",
    Type = "examine",
    Action = "read_garden_note",
    UnlockKeyword = "has_magnifier",
    DoneKeyword = "note_read",
    -- With the magnifier found, the hint points at the note's slot in any
    -- room until it is read.
    HintRoom = "hall, study, garden",
    ShakeKeyword = "has_magnifier, !note_read",
  },
  {
    Name = "garden_note",
    Icon = "icon_squint",
    Type = "examine",
    Action = "squint_at_note",
    DoneKeyword = "has_magnifier",
  },
  -- The drawer's old letter is read again from its slot; the magnifier
  -- used on it finds its postscript, and the letter it was is put away.
  { Name = "old_letter", Icon = "icon_read", Type = "examine", Minigame = "drawer_letter[old_letter]" },
  -- The trowel is wanted in the garden until the flower bed is dug: its
  -- slot shakes there now and then, and the hint may name it.
  { Name = "trowel", Room = "garden", HintRoom = "garden", ShakeKeyword = "!flower_bed_dug" },
}
