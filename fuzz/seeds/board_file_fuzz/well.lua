Blocks = { { Type = "plain", Color = "blue", X = 0, Y = 9 }, { Type = "big", Color = "ANY", X = 2, Y = 3, Width = 2, Height = 2 },
           { X = 2, Y = 3 }, { Type = "none" }, { X = 99, Y = -1, Width = 1e30, Height = -1e30 }, 5 }
Decorations = { { Image = "d.png", X = 1, Y = 1, OffsetX = 0/0, OffsetY = 1/0, Layer = -2.5, Rotation = 7 }, { Image = "" } }
Info = { Background = "night\"sky", Effect = "rain" }
