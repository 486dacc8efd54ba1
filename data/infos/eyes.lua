-- The eyes of the keeper's portrait in the study follow the pointer.
Eyes = {
  {
    Name = "portrait_eyes",
    Background = "portrait_eye_white",
    Pupil = "portrait_pupil",
    Foreground = "portrait_eyelid",
    Behavior = "follow_mouse",
    MaxRangeH = { -3, 3 },
    MaxRangeV = { -2, 2 },
    Duration = 0.5,
    Offsets = { { Offset = { -11, 0 } }, { Offset = { 11, 0 } } },
  },
}
