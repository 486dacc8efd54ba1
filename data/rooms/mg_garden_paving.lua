-- The mg_garden_paving's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#garden_paving_ground", Image = "mg_garden_paving/ground.png", X = 403, Y = 104, Width = 560, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
