-- The cursor's trail of sea spray: a drift while it rests and moves, a
-- burst of twelve drops on a press and six on a release.
CursorFX = {
  {
    Name = "sea_spray",
    IdlePart = "spray_idle",
    MovePart = "spray_trail",
    DragPart = "spray_drag",
    MouseDownPart = "spray_burst[12]",
    MouseUpPart = "spray_fall[6]",
    BeginPart = "spray_idle",
  },
}
