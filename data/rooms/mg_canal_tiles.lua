-- The mg_canal_tiles's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#canal_bed", Image = "mg_canal_tiles/bed.png", X = 413, Y = 100, Width = 540, Height = 540, ImageWidth = 1024, ImageHeight = 1024, LayerID = 140 },
  { Name = "canal_tile_00", Image = "mg_canal_tiles/canal_fish.png", X = 433, Y = 120, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 130 },
  { Name = "canal_tile_01", Image = "mg_canal_tiles/canal_reed.png", X = 583, Y = 120, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 120 },
  { Name = "canal_tile_02", Image = "mg_canal_tiles/canal_duck.png", X = 733, Y = 120, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 110 },
  { Name = "canal_tile_10", Image = "mg_canal_tiles/canal_reed.png", X = 433, Y = 270, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 100 },
  { Name = "canal_tile_11", Image = "mg_canal_tiles/canal_duck.png", X = 583, Y = 270, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 90 },
  { Name = "canal_tile_12", Image = "mg_canal_tiles/canal_fish.png", X = 733, Y = 270, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 80 },
  { Name = "canal_tile_20", Image = "mg_canal_tiles/canal_duck.png", X = 433, Y = 420, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 70 },
  { Name = "canal_tile_21", Image = "mg_canal_tiles/canal_fish.png", X = 583, Y = 420, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 60 },
  { Name = "canal_tile_22", Image = "mg_canal_tiles/canal_reed.png", X = 733, Y = 420, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 50 },
  { Name = "canal_row_mark_0", Image = "mg_canal_tiles/mark.png", X = 898, Y = 170, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "canal_row_mark_1", Image = "mg_canal_tiles/mark.png", X = 898, Y = 320, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "canal_row_mark_2", Image = "mg_canal_tiles/mark.png", X = 898, Y = 470, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "canal_col_mark_1", Image = "mg_canal_tiles/mark.png", X = 638, Y = 585, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
