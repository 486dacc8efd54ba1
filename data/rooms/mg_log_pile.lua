-- The mg_log_pile's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#log_pile_yard", Image = "mg_log_pile/yard.png", X = 353, Y = 214, Width = 600, Height = 360, ImageWidth = 1024, ImageHeight = 512, LayerID = 90 },
  { Name = "barrow", Image = "mg_log_pile/barrow.png", X = 363, Y = 224, Width = 160, Height = 80, ImageWidth = 256, ImageHeight = 128, LayerID = 80 },
  { Name = "log_long", Image = "mg_log_pile/log_long.png", X = 603, Y = 224, Width = 80, Height = 240, ImageWidth = 128, ImageHeight = 256, LayerID = 70 },
  { Name = "log_square", Image = "mg_log_pile/log_square.png", X = 683, Y = 224, Width = 160, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 60 },
  { Name = "log_short", Image = "mg_log_pile/log_short.png", X = 683, Y = 464, Width = 160, Height = 80, ImageWidth = 256, ImageHeight = 128, LayerID = 50 },
  { Name = "sled", Image = "mg_log_pile/sled.png", X = 363, Y = 464, Width = 160, Height = 80, ImageWidth = 256, ImageHeight = 128, LayerID = 40 },
  { Name = "log_b_long", Image = "mg_log_pile/log_long.png", X = 523, Y = 304, Width = 80, Height = 240, ImageWidth = 128, ImageHeight = 256, LayerID = 30 },
  { Name = "log_b_square", Image = "mg_log_pile/log_square.png", X = 683, Y = 384, Width = 160, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 20 },
  { Name = "log_b_short", Image = "mg_log_pile/log_short.png", X = 683, Y = 224, Width = 160, Height = 80, ImageWidth = 256, ImageHeight = 128, LayerID = 10 },
}
