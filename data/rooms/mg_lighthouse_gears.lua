-- The mg_lighthouse_gears's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#gears_frame", Image = "mg_lighthouse_gears/frame.png", X = 233, Y = 184, Width = 900, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 40 },
  { Name = "gear_a_001", Image = "mg_lighthouse_gears/gear_a.png", X = 313, Y = 284, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 30 },
  { Name = "gear_b_001", Image = "mg_lighthouse_gears/gear_b.png", X = 583, Y = 284, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 20 },
  { Name = "gear_c_001", Image = "mg_lighthouse_gears/gear_c.png", X = 853, Y = 284, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 10 },
}
