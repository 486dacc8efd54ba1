-- The mg_canal_tiles's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#canal_bed", Image = "mg_canal_tiles/bed.png", X = 443, Y = 124, Width = 480, Height = 480, ImageWidth = 512, ImageHeight = 512, LayerID = 140 },
  { Name = "canal_tile_00", Image = "mg_canal_tiles/fish.png", X = 463, Y = 144, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 130 },
  { Name = "canal_tile_01", Image = "mg_canal_tiles/reed.png", X = 613, Y = 144, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 120 },
  { Name = "canal_tile_02", Image = "mg_canal_tiles/duck.png", X = 763, Y = 144, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 110 },
  { Name = "canal_tile_10", Image = "mg_canal_tiles/reed.png", X = 463, Y = 294, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 100 },
  { Name = "canal_tile_11", Image = "mg_canal_tiles/duck.png", X = 613, Y = 294, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 90 },
  { Name = "canal_tile_12", Image = "mg_canal_tiles/fish.png", X = 763, Y = 294, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 80 },
  { Name = "canal_tile_20", Image = "mg_canal_tiles/duck.png", X = 463, Y = 444, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 70 },
  { Name = "canal_tile_21", Image = "mg_canal_tiles/fish.png", X = 613, Y = 444, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 60 },
  { Name = "canal_tile_22", Image = "mg_canal_tiles/reed.png", X = 763, Y = 444, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 50 },
  { Name = "canal_row_mark_0", Image = "mg_canal_tiles/mark.png", X = 943, Y = 194, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "canal_row_mark_1", Image = "mg_canal_tiles/mark.png", X = 943, Y = 344, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "canal_row_mark_2", Image = "mg_canal_tiles/mark.png", X = 943, Y = 494, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "canal_col_mark_1", Image = "mg_canal_tiles/mark.png", X = 663, Y = 614, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
