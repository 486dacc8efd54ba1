-- The mg_garden_puzzle's scene, written by tools/imagegen with its pictures:
-- the slate whose slots the tiles slide between.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_garden_puzzle_plate", Image = "mg_garden_puzzle/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
