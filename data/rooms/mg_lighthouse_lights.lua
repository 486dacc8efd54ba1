-- The mg_lighthouse_lights's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#lights_wall", Image = "mg_lighthouse_lights/wall.png", X = 433, Y = 184, Width = 500, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 50 },
  { Name = "light_a_001", Image = "mg_lighthouse_lights/light_lit.png", X = 553, Y = 234, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "light_b_001", Image = "mg_lighthouse_lights/light_lit.png", X = 713, Y = 234, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "light_c_001", Image = "mg_lighthouse_lights/light_lit.png", X = 553, Y = 394, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "light_d_001", Image = "mg_lighthouse_lights/light_lit.png", X = 713, Y = 394, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
