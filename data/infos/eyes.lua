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
  -- The owl figurine on the study desk: its eyes dart between the desk's
  -- objects and the pointer, every 1.5 s when the pointer is on an object
  -- and longer the farther it is from them. Each eye sits 12 pixels from
  -- the middle.
  {
    Name = "owl_eyes",
    Background = "rooms/study_desk/owl_eye.png",
    Pupil = "rooms/study_desk/owl_pupil.png",
    Foreground = "rooms/study_desk/owl_lid.png",
    Behavior = "crazy_eyes[rate[1.5]]",
    MaxRangeH = { -0.7, 0.7 },
    MaxRangeV = { -0.7, 0.7 },
    Duration = 0.15,
    Offsets = { { Offset = { -0.00878, 0 } }, { Offset = { 0.00878, 0 } } },
  },
  -- The cat ornament on the study's bookshelf: its eyes dart between the
  -- shelf's objects still to pair and the pointer, passing over those the
  -- pairing puts aside. Each eye sits 10 pixels from the middle.
  {
    Name = "cat_eyes",
    Background = "rooms/study_shelf/cat_eye.png",
    Pupil = "rooms/study_shelf/cat_pupil.png",
    Foreground = "rooms/study_shelf/cat_lid.png",
    Behavior = "crazy_eyes_sel",
    MaxRangeH = { -0.6, 0.6 },
    MaxRangeV = { -0.5, 0.5 },
    Duration = 0.12,
    Offsets = { { Offset = { -0.00732, 0 } }, { Offset = { 0.00732, 0 } } },
  },
}
