-- A storyboard page as a keyframed scene: the night sky with the lantern
-- glowing up and dimming again over three seconds, while a star turns.
VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "sky", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "backgrounds/sky.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Scale = 1.0, Image = "backgrounds/sky.png" },
                 { Frame = 90, Pos = { 0.5, 0.5 }, Scale = 1.05, Color = { 0.7, 0.7, 0.9, 1 } } } },
  { Type = "sprite", Name = "glow", ID = 1, Pos = { 0.5, 0.45 }, Vis = "sprite", VisImage = "backgrounds/glow.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.45 }, Scale = 1.0, Color = { 1, 1, 1, 0.2 }, IsAdditive = true },
                 { Frame = 45, Pos = { 0.5, 0.45 }, Scale = 1.6, Color = { 1, 1, 1, 1 }, IsAdditive = true },
                 { Frame = 90, Pos = { 0.5, 0.45 }, Scale = 1.0, Color = { 1, 1, 1, 0.3 }, IsAdditive = true } } },
  { Type = "sprite", Name = "lantern", ID = 2, Pos = { 0.5, 0.5 }, Vis = "sprite",
    VisImage = "backgrounds/lantern.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Image = "backgrounds/lantern.png" },
                 { Frame = 90, Pos = { 0.5, 0.5 }, Rotation = 5 } } },
  { Type = "sprite", Name = "star", ID = 3, Pos = { 0.8, 0.2 }, Vis = "sprite", VisImage = "backgrounds/star.png",
    Timeline = { { Frame = 0, Pos = { 0.8, 0.2 }, Rotation = 0, Image = "backgrounds/star.png" },
                 { Frame = 90, Pos = { 0.8, 0.2 }, Rotation = 180 } } },
}
