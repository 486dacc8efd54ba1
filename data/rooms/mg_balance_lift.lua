-- The mg_balance_lift's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bl_beam", Image = "mg_balance_lift/beam.png", X = 363, Y = 250, Width = 640, Height = 40, ImageWidth = 1024, ImageHeight = 64, LayerID = 110 },
  { Name = "#bl_pan1", Image = "mg_balance_lift/pan_1.png", X = 363, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 100 },
  { Name = "bl_1", Image = "mg_balance_lift/bl_1.png", X = 373, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "bl_2", Image = "mg_balance_lift/bl_2.png", X = 469, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "bl_3", Image = "mg_balance_lift/bl_3.png", X = 565, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "#bl_pan2", Image = "mg_balance_lift/pan_2.png", X = 703, Y = 420, Width = 300, Height = 60, ImageWidth = 512, ImageHeight = 64, LayerID = 60 },
  { Name = "bl_4", Image = "mg_balance_lift/bl_4.png", X = 713, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "bl_5", Image = "mg_balance_lift/bl_5.png", X = 809, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "bl_6", Image = "mg_balance_lift/bl_6.png", X = 905, Y = 350, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bl_plat_l", Image = "mg_balance_lift/platform.png", X = 363, Y = 480, Width = 300, Height = 24, ImageWidth = 512, ImageHeight = 32, LayerID = 20 },
  { Name = "bl_plat_r", Image = "mg_balance_lift/platform.png", X = 703, Y = 480, Width = 300, Height = 24, ImageWidth = 512, ImageHeight = 32, LayerID = 10 },
}
