-- The mg_lighthouse_works's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#works_wall", Image = "mg_lighthouse_works/wall.png", X = 183, Y = 64, Width = 1000, Height = 640, ImageWidth = 1024, ImageHeight = 1024, LayerID = 80 },
  { Name = "works_sw_a_001", Image = "mg_lighthouse_works/switch_down.png", X = 333, Y = 504, Width = 60, Height = 120, ImageWidth = 64, ImageHeight = 128, LayerID = 70 },
  { Name = "works_sw_b_001", Image = "mg_lighthouse_works/switch_down.png", X = 633, Y = 504, Width = 60, Height = 120, ImageWidth = 64, ImageHeight = 128, LayerID = 60 },
  { Name = "works_sw_c_001", Image = "mg_lighthouse_works/switch_down.png", X = 933, Y = 504, Width = 60, Height = 120, ImageWidth = 64, ImageHeight = 128, LayerID = 50 },
  { Name = "works_lever", Image = "mg_lighthouse_works/lever.png", X = 1083, Y = 464, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 40 },
  { Name = "works_v1[video:works_idle]", X = 243, Y = 144, Width = 240, Height = 200, ImageWidth = 240, ImageHeight = 200, LayerID = 30 },
  { Name = "works_v2[video:works_idle]", X = 543, Y = 144, Width = 240, Height = 200, ImageWidth = 240, ImageHeight = 200, LayerID = 20 },
  { Name = "works_v3[video:works_idle]", X = 843, Y = 144, Width = 240, Height = 200, ImageWidth = 240, ImageHeight = 200, LayerID = 10 },
}
