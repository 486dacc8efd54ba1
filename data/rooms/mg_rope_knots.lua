-- The mg_rope_knots's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#rope_knots_frame", Image = "mg_rope_knots/frame.png", X = 507, Y = 208, Width = 352, Height = 352, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
}
