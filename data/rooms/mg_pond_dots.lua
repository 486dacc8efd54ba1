-- The mg_pond_dots's scene, written by tools/imagegen with its pictures:
-- the pond whose lily pads the reed joins.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_pond_dots_plate", Image = "mg_pond_dots/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 90 },
}
