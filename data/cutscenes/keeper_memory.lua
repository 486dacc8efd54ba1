-- A memory of the keeper over the study, shown as the red book's pages
-- settle: the night sky darkens behind a drifting cloud over two seconds.
-- A click skips it.
VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "sky", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "backgrounds/sky.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Scale = 0.8, Image = "backgrounds/sky.png" },
                 { Frame = 120, Pos = { 0.5, 0.5 }, Scale = 0.8, Color = { 0.3, 0.3, 0.5, 1 } } } },
  { Type = "sprite", Name = "cloud", ID = 1, Pos = { 0.2, 0.3 }, Vis = "sprite", VisImage = "backgrounds/cloud.png",
    Timeline = { { Frame = 0, Pos = { 0.2, 0.3 }, Image = "backgrounds/cloud.png" },
                 { Frame = 120, Pos = { 0.7, 0.35 } } } },
}
