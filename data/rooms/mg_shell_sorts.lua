-- The mg_shell_sorts's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#shell_sorts_trays", Image = "mg_shell_sorts/trays.png", X = 303, Y = 284, Width = 760, Height = 200, ImageWidth = 1024, ImageHeight = 256, LayerID = 70 },
  { Name = "sort_1", Image = "mg_shell_sorts/sort_1.png", X = 338, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "sort_2", Image = "mg_shell_sorts/sort_2.png", X = 448, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "sort_3", Image = "mg_shell_sorts/sort_3.png", X = 558, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "sort_4", Image = "mg_shell_sorts/sort_4.png", X = 718, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "sort_5", Image = "mg_shell_sorts/sort_5.png", X = 828, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "sort_6", Image = "mg_shell_sorts/sort_6.png", X = 938, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
