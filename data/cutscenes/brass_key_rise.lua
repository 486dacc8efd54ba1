-- The brass key dug out of the flower bed: it rises from the bed turning
-- over while earth sparkles fall away, hangs a moment and fades as it goes
-- into the inventory.
VideoSettings =
{
   NativeWidth = 1366,
   NativeHeight = 768,
   Looping = false,
   CanSkip = false,
}
VideoObjects =
{
   {
      Type = "partsys", Name = "sparkles", ID = 0, Pos = { 0.42460, 0.78000 }, Size = { 0.04, 0.04 }, Vis = "p2d",
      VisImage = "effects/sparkle.p2d",
      Timeline =
      {
         { Frame = 0, Pos = { 0.42460, 0.78000 }, Image = "effects/sparkle.p2d" },
         { Frame = 24, Pos = { 0.42460, 0.62000 }, Image = "effects/sparkle.p2d" },
      },
   },
   {
      Type = "sprite", Name = "brass_key", ID = 1, Pos = { 0.42460, 0.78000 }, Vis = "sprite",
      VisImage = "ui_img/icon_brass_key_lg.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.42460, 0.78000 }, Scale = 0.3, Rotation = -30, Color = { 1, 1, 1, 0 },
           Image = "ui_img/icon_brass_key_lg.png", Easing1 = "sine[out]" },
         { Frame = 6, Pos = { 0.42460, 0.74000 }, Scale = 0.45, Rotation = -15, Color = { 1, 1, 1, 1 },
           Image = "ui_img/icon_brass_key_lg.png", Easing1 = "sine[out]" },
         { Frame = 24, Pos = { 0.42460, 0.62000 }, Scale = 0.8, Rotation = 10, Color = { 1, 1, 1, 1 },
           Image = "ui_img/icon_brass_key_lg.png" },
         { Frame = 30, Pos = { 0.42460, 0.61000 }, Scale = 0.8, Rotation = 0, Color = { 1, 1, 1, 1 },
           Image = "ui_img/icon_brass_key_lg.png" },
         { Frame = 36, Pos = { 0.42460, 0.60000 }, Scale = 0.6, Rotation = 0, Color = { 1, 1, 1, 0 },
           Image = "ui_img/icon_brass_key_lg.png" },
      },
   },
}
