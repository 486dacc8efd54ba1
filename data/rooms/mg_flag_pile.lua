-- The mg_flag_pile's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#flag_pile_cloth", Image = "mg_flag_pile/cloth.png", X = 303, Y = 140, Width = 760, Height = 480, ImageWidth = 1024, ImageHeight = 512, LayerID = 70 },
  { Name = "flag_red_1", Image = "mg_flag_pile/flag_red.png", X = 380, Y = 220, Width = 240, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 60 },
  { Name = "flag_blue_1", Image = "mg_flag_pile/flag_blue.png", X = 450, Y = 310, Width = 240, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 50 },
  { Name = "flag_yellow_1", Image = "mg_flag_pile/flag_yellow.png", X = 520, Y = 220, Width = 240, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 40 },
  { Name = "flag_red_2", Image = "mg_flag_pile/flag_red.png", X = 590, Y = 310, Width = 240, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 30 },
  { Name = "flag_yellow_2", Image = "mg_flag_pile/flag_yellow.png", X = 660, Y = 220, Width = 240, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 20 },
  { Name = "flag_blue_2", Image = "mg_flag_pile/flag_blue.png", X = 730, Y = 310, Width = 240, Height = 160, ImageWidth = 256, ImageHeight = 256, LayerID = 10 },
}
