-- The mg_balance_weights's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bw_beam", Image = "mg_balance_weights/beam.png", X = 363, Y = 250, Width = 640, Height = 40, ImageWidth = 1024, ImageHeight = 64, LayerID = 90 },
  { Name = "#bw_pan1", Image = "mg_balance_weights/pan_1.png", X = 363, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 80 },
  { Name = "bw_1", Image = "mg_balance_weights/bw_1.png", X = 373, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "bw_2", Image = "mg_balance_weights/bw_2.png", X = 469, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "bw_3", Image = "mg_balance_weights/bw_3.png", X = 565, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "#bw_pan2", Image = "mg_balance_weights/pan_2.png", X = 703, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 40 },
  { Name = "bw_4", Image = "mg_balance_weights/bw_4.png", X = 713, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bw_5", Image = "mg_balance_weights/bw_5.png", X = 809, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "bw_6", Image = "mg_balance_weights/bw_6.png", X = 905, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
