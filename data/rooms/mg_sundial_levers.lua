-- The mg_sundial_levers's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#sundial_lever_plate", Image = "mg_sundial_levers/plate.png", X = 333, Y = 134, Width = 700, Height = 500, ImageWidth = 1024, ImageHeight = 512, LayerID = 50 },
  { Name = "gnomon_a_001", Image = "mg_sundial_levers/gnomon_a_001.png", X = 483, Y = 214, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "gnomon_b_001", Image = "mg_sundial_levers/gnomon_b_001.png", X = 803, Y = 214, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "lever_a_001", Image = "mg_sundial_levers/lever_a_001.png", X = 493, Y = 404, Width = 60, Height = 160, ImageWidth = 64, ImageHeight = 256, LayerID = 20 },
  { Name = "lever_b_001", Image = "mg_sundial_levers/lever_b_001.png", X = 813, Y = 404, Width = 60, Height = 160, ImageWidth = 64, ImageHeight = 256, LayerID = 10 },
}
