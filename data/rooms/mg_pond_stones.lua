-- The mg_pond_stones's scene, written by tools/imagegen with its pictures:
-- the pond whose stones the path crosses.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_pond_stones_plate", Image = "mg_pond_stones/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 90 },
}
