-- The mg_globe_rows's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#globe_rows_track", Image = "mg_globe_rows/track.png", X = 383, Y = 194, Width = 600, Height = 330, ImageWidth = 1024, ImageHeight = 512, LayerID = 160 },
  { Name = "globe_rune_1_1", Image = "mg_globe_rows/globe_rune_1_1.png", X = 413, Y = 224, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 150 },
  { Name = "globe_rune_1_2", Image = "mg_globe_rows/globe_rune_1_2.png", X = 593, Y = 224, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 140 },
  { Name = "globe_rune_1_3", Image = "mg_globe_rows/globe_rune_1_3.png", X = 683, Y = 224, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 130 },
  { Name = "globe_rune_1_4", Image = "mg_globe_rows/globe_rune_1_4.png", X = 863, Y = 224, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 120 },
  { Name = "globe_rune_2_1", Image = "mg_globe_rows/globe_rune_2_1.png", X = 413, Y = 314, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 110 },
  { Name = "globe_rune_2_2", Image = "mg_globe_rows/globe_rune_2_2.png", X = 593, Y = 314, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "globe_rune_2_3", Image = "mg_globe_rows/globe_rune_2_3.png", X = 683, Y = 314, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "globe_rune_2_4", Image = "mg_globe_rows/globe_rune_2_4.png", X = 863, Y = 314, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "globe_rune_3_1", Image = "mg_globe_rows/globe_rune_3_1.png", X = 413, Y = 404, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "globe_rune_3_2", Image = "mg_globe_rows/globe_rune_3_2.png", X = 593, Y = 404, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "globe_rune_3_3", Image = "mg_globe_rows/globe_rune_3_3.png", X = 683, Y = 404, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "globe_rune_3_4", Image = "mg_globe_rows/globe_rune_3_4.png", X = 863, Y = 404, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "globe_lamp_1", Image = "mg_globe_rows/globe_lamp_1.png", X = 1000, Y = 244, Width = 50, Height = 50, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "globe_lamp_2", Image = "mg_globe_rows/globe_lamp_2.png", X = 1000, Y = 334, Width = 50, Height = 50, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "globe_lamp_3", Image = "mg_globe_rows/globe_lamp_3.png", X = 1000, Y = 424, Width = 50, Height = 50, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
