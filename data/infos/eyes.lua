-- The eyes of the keeper's portrait in the study follow the pointer. Offsets
-- place each eye from the item's centre in fractions of the screen (nine
-- pixels either side); the ranges scale the pupils' glances.
Eyes = {
  {
    Name = "portrait_eyes",
    Background = "rooms/study/portrait_eye.png",
    Pupil = "rooms/study/portrait_pupil.png",
    Foreground = "rooms/study/portrait_lid.png",
    Behavior = "follow_cursor",
    MaxRangeH = { -0.6, 0.6 },
    MaxRangeV = { -0.4, 0.4 },
    Duration = 0.4,
    Offsets = { { Offset = { -0.00659, 0 } }, { Offset = { 0.00659, 0 } } },
  },
}
