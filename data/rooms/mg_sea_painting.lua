-- The mg_sea_painting's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#sea_frame", Image = "mg_sea_painting/frame.png", X = 461, Y = 162, Width = 444, Height = 444, ImageWidth = 512, ImageHeight = 512, LayerID = 100 },
  { Name = "sea_piece_001", Image = "mg_sea_painting/sea_piece_001.png", X = 491, Y = 192, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "sea_piece_002", Image = "mg_sea_painting/sea_piece_002.png", X = 619, Y = 192, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "sea_piece_003", Image = "mg_sea_painting/sea_piece_003.png", X = 747, Y = 192, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "sea_piece_004", Image = "mg_sea_painting/sea_piece_004.png", X = 491, Y = 320, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "sea_piece_005", Image = "mg_sea_painting/sea_piece_005.png", X = 619, Y = 320, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "sea_piece_006", Image = "mg_sea_painting/sea_piece_006.png", X = 747, Y = 320, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "sea_piece_007", Image = "mg_sea_painting/sea_piece_007.png", X = 491, Y = 448, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "sea_piece_008", Image = "mg_sea_painting/sea_piece_008.png", X = 619, Y = 448, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "sea_piece_009", Image = "mg_sea_painting/sea_piece_009.png", X = 747, Y = 448, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
