-- The cu_locket's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#cu_locket_case", Image = "cu_locket/locket.png", X = 403, Y = 204, Width = 560, Height = 360, ImageWidth = 1024, ImageHeight = 512, LayerID = 10 },
}
