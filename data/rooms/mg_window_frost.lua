-- The mg_window_frost's scene, written by tools/imagegen with its pictures:
-- the frosted pane over the clear view of the sea.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "window_frost_from", Image = "mg_window_frost/frost.png", X = 427, Y = 192, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
  { Name = "window_frost_to", Image = "mg_window_frost/clear.png", X = 427, Y = 192, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 20 },
}
