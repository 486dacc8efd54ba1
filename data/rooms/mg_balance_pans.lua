-- The mg_balance_pans's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bp_beam", Image = "mg_balance_pans/beam.png", X = 193, Y = 250, Width = 980, Height = 40, ImageWidth = 1024, ImageHeight = 64, LayerID = 140 },
  { Name = "#bp_pan1", Image = "mg_balance_pans/pan_1.png", X = 193, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 130 },
  { Name = "bp_1", Image = "mg_balance_pans/bp_1.png", X = 203, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 120 },
  { Name = "bp_2", Image = "mg_balance_pans/bp_2.png", X = 299, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 110 },
  { Name = "bp_3", Image = "mg_balance_pans/bp_3.png", X = 395, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "#bp_pan2", Image = "mg_balance_pans/pan_2.png", X = 533, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 90 },
  { Name = "bp_4", Image = "mg_balance_pans/bp_4.png", X = 543, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "bp_5", Image = "mg_balance_pans/bp_5.png", X = 639, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "bp_6", Image = "mg_balance_pans/bp_6.png", X = 735, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "#bp_pan3", Image = "mg_balance_pans/pan_3.png", X = 873, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 50 },
  { Name = "bp_7", Image = "mg_balance_pans/bp_7.png", X = 883, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "bp_8", Image = "mg_balance_pans/bp_8.png", X = 979, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bp_9", Image = "mg_balance_pans/bp_9.png", X = 1075, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "bp_gauge[widget]", X = 173, Y = 560, Width = 1020, Height = 40, ImageWidth = 1020, ImageHeight = 40, LayerID = 10 },
}
