-- The mg_chart_compass's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#compass_plate", Image = "mg_chart_compass/plate.png", X = 233, Y = 104, Width = 900, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 70 },
  { Name = "compass_digit1", Image = "mg_chart_compass/blank.png", X = 353, Y = 144, Width = 60, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 60 },
  { Name = "compass_digit2", Image = "mg_chart_compass/blank.png", X = 433, Y = 144, Width = 60, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 50 },
  { Name = "compass_digit3", Image = "mg_chart_compass/blank.png", X = 513, Y = 144, Width = 60, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 40 },
  { Name = "compass_ring_a_001", Image = "mg_chart_compass/dial_a.png", X = 313, Y = 344, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 30 },
  { Name = "compass_ring_b_001", Image = "mg_chart_compass/dial_b.png", X = 583, Y = 344, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 20 },
  { Name = "compass_ring_c_001", Image = "mg_chart_compass/dial_c.png", X = 853, Y = 344, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 10 },
}
