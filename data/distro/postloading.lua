-- The scene after loading, before the main menu: dusk falls over the
-- cottage's ground while a cloud drifts by, the evening star comes out and
-- the lantern by the door is lit. Two and a half seconds; the player may
-- skip it.
VideoSettings = { NativeWidth = 1366, NativeHeight = 768, Looping = false, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "sky", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "backgrounds/sky.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Scale = 171, Color = { 0.9, 0.6, 0.5, 1 }, Image = "backgrounds/sky.png" },
                 { Frame = 74, Pos = { 0.5, 0.5 }, Scale = 171, Color = { 0.3, 0.25, 0.45, 1 } } } },
  { Type = "sprite", Name = "ground", ID = 1, Pos = { 0.5, 0.85 }, Vis = "sprite",
    VisImage = "backgrounds/ground.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.9 }, Scale = 21.4, Color = { 0.8, 0.6, 0.5, 1 }, Image = "backgrounds/ground.png" },
                 { Frame = 74, Pos = { 0.5, 0.9 }, Scale = 21.4, Color = { 0.35, 0.3, 0.4, 1 } } } },
  { Type = "sprite", Name = "cloud", ID = 2, Pos = { 0.15, 0.2 }, Vis = "sprite", VisImage = "backgrounds/cloud.png",
    Timeline = { { Frame = 0, Pos = { 0.15, 0.2 }, Scale = 4, Image = "backgrounds/cloud.png" },
                 { Frame = 74, Pos = { 0.45, 0.22 }, Scale = 4, Color = { 0.6, 0.5, 0.6, 1 } } } },
  { Type = "sprite", Name = "star", ID = 3, Pos = { 0.8, 0.15 }, Vis = "sprite", VisImage = "backgrounds/star.png",
    Timeline = { { Frame = 0, Pos = { 0.8, 0.15 }, Scale = 1.5, Color = { 1, 1, 1, 0 }, Image = "backgrounds/star.png" },
                 { Frame = 40, Pos = { 0.8, 0.15 }, Scale = 1.5, Color = { 1, 1, 1, 0 } },
                 { Frame = 74, Pos = { 0.8, 0.15 }, Scale = 1.5, Color = { 1, 1, 1, 1 } } } },
  { Type = "sprite", Name = "glow", ID = 4, Pos = { 0.3, 0.68 }, Vis = "sprite", VisImage = "backgrounds/glow.png",
    Timeline = { { Frame = 0, Pos = { 0.3, 0.68 }, Scale = 3, Color = { 1, 0.8, 0.4, 0 }, Image = "backgrounds/glow.png" },
                 { Frame = 30, Pos = { 0.3, 0.68 }, Scale = 3, Color = { 1, 0.8, 0.4, 0 } },
                 { Frame = 50, Pos = { 0.3, 0.68 }, Scale = 3, Color = { 1, 0.8, 0.4, 1 } },
                 { Frame = 74, Pos = { 0.3, 0.68 }, Scale = 3, Color = { 1, 0.8, 0.4, 1 } } } },
  { Type = "sprite", Name = "lantern", ID = 5, Pos = { 0.3, 0.7 }, Vis = "sprite",
    VisImage = "backgrounds/lantern.png",
    Timeline = { { Frame = 0, Pos = { 0.3, 0.7 }, Scale = 2, Image = "backgrounds/lantern.png" },
                 { Frame = 74, Pos = { 0.3, 0.7 } } } },
}
