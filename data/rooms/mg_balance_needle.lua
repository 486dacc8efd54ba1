-- The mg_balance_needle's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bn_beam", Image = "mg_balance_needle/beam.png", X = 363, Y = 250, Width = 640, Height = 40, ImageWidth = 1024, ImageHeight = 64, LayerID = 100 },
  { Name = "#bn_pan1", Image = "mg_balance_needle/pan_1.png", X = 363, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 90 },
  { Name = "bn_1", Image = "mg_balance_needle/bn_1.png", X = 373, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "bn_2", Image = "mg_balance_needle/bn_2.png", X = 469, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "bn_3", Image = "mg_balance_needle/bn_3.png", X = 565, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "#bn_pan2", Image = "mg_balance_needle/pan_2.png", X = 703, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 50 },
  { Name = "bn_4", Image = "mg_balance_needle/bn_4.png", X = 713, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "bn_5", Image = "mg_balance_needle/bn_5.png", X = 809, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bn_6", Image = "mg_balance_needle/bn_6.png", X = 905, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "bn_needle", Image = "mg_balance_needle/needle.png", X = 675, Y = 100, Width = 16, Height = 160, ImageWidth = 16, ImageHeight = 256, LayerID = 10 },
}
