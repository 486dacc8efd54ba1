-- The mg_torn_map's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#torn_map_table", Image = "mg_torn_map/table.png", X = 233, Y = 84, Width = 900, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 90 },
  { Name = "map_1", Image = "mg_torn_map/map_1.png", X = 503, Y = 164, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "map_2", Image = "mg_torn_map/map_2.png", X = 623, Y = 164, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "map_3", Image = "mg_torn_map/map_3.png", X = 743, Y = 164, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "map_4", Image = "mg_torn_map/map_4.png", X = 503, Y = 284, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "map_5", Image = "mg_torn_map/map_5.png", X = 623, Y = 284, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "map_6", Image = "mg_torn_map/map_6.png", X = 743, Y = 284, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "map_decoy", Image = "mg_torn_map/scrap.png", X = 300, Y = 560, Width = 100, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "torn_map_reset", Image = "mg_torn_map/reset.png", X = 1023, Y = 574, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
