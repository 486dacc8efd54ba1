-- The mg_lighthouse_lamps's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#lamp_rack", Image = "mg_lighthouse_lamps/rack.png", X = 483, Y = 184, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 100 },
  { Name = "lantern_1_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 533, Y = 234, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "lantern_2_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 633, Y = 234, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "lantern_3_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 733, Y = 234, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "lantern_4_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 533, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "lantern_5_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 633, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "lantern_6_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 733, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "lantern_7_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 533, Y = 434, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "lantern_8_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 633, Y = 434, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "lantern_9_001", Image = "mg_lighthouse_lamps/lantern_lit.png", X = 733, Y = 434, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
