-- The mg_pump_pipes's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#pump_pipes_wall", Image = "mg_pump_pipes/wall.png", X = 403, Y = 154, Width = 560, Height = 460, ImageWidth = 1024, ImageHeight = 512, LayerID = 10 },
}
