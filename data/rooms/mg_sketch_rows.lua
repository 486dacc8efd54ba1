-- The mg_sketch_rows's scene, written by tools/imagegen with its pictures:
-- a smudged page over the clean one.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "mg_sketch_rows_from", Image = "mg_sketch_rows/smudged.png", X = 427, Y = 192, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
  { Name = "mg_sketch_rows_to", Image = "mg_sketch_rows/clean.png", X = 427, Y = 192, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 20 },
}
