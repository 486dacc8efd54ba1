-- The mg_shell_halves's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#shell_halves_tray", Image = "mg_shell_halves/tray.png", X = 303, Y = 284, Width = 760, Height = 200, ImageWidth = 1024, ImageHeight = 256, LayerID = 90 },
  { Name = "half_l1", Image = "mg_shell_halves/half_l1.png", X = 323, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "half_l2", Image = "mg_shell_halves/half_l2.png", X = 411, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "half_l3", Image = "mg_shell_halves/half_l3.png", X = 499, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "half_l4", Image = "mg_shell_halves/half_l4.png", X = 587, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "half_r1", Image = "mg_shell_halves/half_r1.png", X = 703, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "half_r2", Image = "mg_shell_halves/half_r2.png", X = 791, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "half_r3", Image = "mg_shell_halves/half_r3.png", X = 879, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "half_r4", Image = "mg_shell_halves/half_r4.png", X = 967, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
