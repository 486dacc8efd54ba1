-- The mg_mast_flags's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mast_flags_sky", Image = "mg_mast_flags/sky.png", X = 363, Y = 124, Width = 640, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 50 },
  { Name = "mast_flag1", Image = "mg_mast_flags/mast_flag1.png", X = 679, Y = 160, Width = 128, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "mast_flag2", Image = "mg_mast_flags/mast_flag2.png", X = 679, Y = 290, Width = 128, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "mast_flag3", Image = "mg_mast_flags/mast_flag3.png", X = 679, Y = 420, Width = 128, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "mast_bell", Image = "mg_mast_flags/bell.png", X = 473, Y = 520, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
