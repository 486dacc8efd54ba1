-- The mg_fence_picross's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#fence_picross_panel", Image = "mg_fence_picross/panel.png", X = 393, Y = 134, Width = 560, Height = 480, ImageWidth = 1024, ImageHeight = 512, LayerID = 10 },
}
