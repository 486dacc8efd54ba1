-- The mg_paving_fill's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#paving_fill_terrace", Image = "mg_paving_fill/terrace.png", X = 323, Y = 96, Width = 720, Height = 576, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
