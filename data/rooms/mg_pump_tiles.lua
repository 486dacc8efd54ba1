-- The mg_pump_tiles's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#pump_tiles_floor", Image = "mg_pump_tiles/floor.png", X = 453, Y = 154, Width = 460, Height = 460, ImageWidth = 512, ImageHeight = 512, LayerID = 150 },
  { Name = "tile_1_2", Image = "mg_pump_tiles/tile_2.png", X = 583, Y = 184, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 140 },
  { Name = "tile_1_3", Image = "mg_pump_tiles/tile_3.png", X = 683, Y = 184, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 130 },
  { Name = "tile_1_4", Image = "mg_pump_tiles/tile_4.png", X = 783, Y = 184, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 120 },
  { Name = "tile_2_1", Image = "mg_pump_tiles/tile_2.png", X = 483, Y = 284, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 110 },
  { Name = "tile_2_2", Image = "mg_pump_tiles/tile_1.png", X = 583, Y = 284, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "tile_2_3", Image = "mg_pump_tiles/tile_4.png", X = 683, Y = 284, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "tile_2_4", Image = "mg_pump_tiles/tile_3.png", X = 783, Y = 284, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "tile_3_1", Image = "mg_pump_tiles/tile_3.png", X = 483, Y = 384, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "tile_3_2", Image = "mg_pump_tiles/tile_4.png", X = 583, Y = 384, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "tile_3_3", Image = "mg_pump_tiles/tile_1.png", X = 683, Y = 384, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "tile_4_1", Image = "mg_pump_tiles/tile_4.png", X = 483, Y = 484, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "tile_4_2", Image = "mg_pump_tiles/tile_3.png", X = 583, Y = 484, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "tile_4_3", Image = "mg_pump_tiles/tile_2.png", X = 683, Y = 484, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "tile_4_4", Image = "mg_pump_tiles/tile_1.png", X = 783, Y = 484, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
