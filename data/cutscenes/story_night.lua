-- A storyboard page as a keyframed scene: clouds drift over the sky and the
-- ground while night falls (the sky darkens over two seconds).
VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "sky", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "backgrounds/sky.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Scale = 1.05, Image = "backgrounds/sky.png" },
                 { Frame = 60, Pos = { 0.5, 0.5 }, Scale = 1.05, Color = { 0.3, 0.3, 0.5, 1 } } } },
  { Type = "sprite", Name = "ground", ID = 1, Pos = { 0.5, 0.85 }, Vis = "sprite",
    VisImage = "backgrounds/ground.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.85 }, Image = "backgrounds/ground.png" },
                 { Frame = 60, Pos = { 0.5, 0.85 }, Color = { 0.4, 0.4, 0.5, 1 } } } },
  { Type = "sprite", Name = "cloud", ID = 2, Pos = { 0.1, 0.2 }, Vis = "sprite", VisImage = "backgrounds/cloud.png",
    Timeline = { { Frame = 0, Pos = { 0.1, 0.2 }, Image = "backgrounds/cloud.png" },
                 { Frame = 60, Pos = { 0.6, 0.25 } } } },
}
