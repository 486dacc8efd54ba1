TableTop = { Width = 12, Height = 9, Background = "felt.png",
  Layers = { { LayerID = 0, Tiles = { { X = 0, Y = 0, Name = "card", Value = 3 }, { X = 1, Y = 1, Name = "card" }, { X = 4, Y = 2, Name = "none" } } },
             { LayerID = 2147483647, Tiles = { { X = 1, Y = 1, Name = "card", Value = -1 } } }, 7, { } },
  Decos = { { Pos = { 0.5, 0.5 }, Image = "d.png", Layer = 7, Rotation = -3 }, { Pos = 2 } } }
Transient = { { Image = "t.png", Pos = { 0.1, 0.2 }, Dir = { 0.01, 0 }, Layer = 2 } }
Transient_Background = { Image = "b.png" }
