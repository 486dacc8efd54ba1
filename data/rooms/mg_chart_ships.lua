-- The mg_chart_ships's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#ships_sea", Image = "mg_chart_ships/sea.png", X = 233, Y = 84, Width = 900, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 60 },
  { Name = "ship_a_001", Image = "mg_chart_ships/ship_a.png", X = 300, Y = 150, Width = 90, Height = 70, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "ship_b_001", Image = "mg_chart_ships/ship_b.png", X = 300, Y = 330, Width = 90, Height = 70, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "wind_a_001", Image = "mg_chart_ships/wind_a_001.png", X = 400, Y = 560, Width = 90, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 30 },
  { Name = "wind_b_001", Image = "mg_chart_ships/wind_b_001.png", X = 640, Y = 560, Width = 90, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 20 },
  { Name = "wind_c_001", Image = "mg_chart_ships/wind_c_001.png", X = 880, Y = 560, Width = 90, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 10 },
}
