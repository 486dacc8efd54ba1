-- The cursor's trails, named after the cursor they follow: the pointer
-- trails sea spray (a drift while it rests and moves, a burst of twelve
-- drops on a press and six on a release); the hand sparkles.
CursorFX = {
  {
    Name = "cursor_01",
    IdlePart = "spray_idle",
    MovePart = "spray_trail",
    DragPart = "spray_drag",
    MouseDownPart = "spray_burst[12]",
    MouseUpPart = "spray_fall[6]",
    BeginPart = "spray_burst[8]",
    EndPart = "spray_fall[4]",
  },
  {
    Name = "cursor_04",
    MovePart = "hand_sparkle",
    MouseDownPart = "hand_burst[10]",
    BeginPart = "hand_burst[6]",
    EndPart = "hand_burst[3]",
  },
}
