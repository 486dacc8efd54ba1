-- The mg_shell_chart's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#shell_chart_cloth", Image = "mg_shell_chart/cloth.png", X = 473, Y = 174, Width = 420, Height = 420, ImageWidth = 512, ImageHeight = 512, LayerID = 50 },
  { Name = "shell_chart_1", Image = "mg_shell_chart/shell_chart_1.png", X = 493, Y = 194, Width = 180, Height = 180, ImageWidth = 256, ImageHeight = 256, LayerID = 40 },
  { Name = "shell_chart_2", Image = "mg_shell_chart/shell_chart_2.png", X = 693, Y = 194, Width = 180, Height = 180, ImageWidth = 256, ImageHeight = 256, LayerID = 30 },
  { Name = "shell_chart_3", Image = "mg_shell_chart/shell_chart_3.png", X = 493, Y = 394, Width = 180, Height = 180, ImageWidth = 256, ImageHeight = 256, LayerID = 20 },
  { Name = "shell_chart_4", Image = "mg_shell_chart/shell_chart_4.png", X = 693, Y = 394, Width = 180, Height = 180, ImageWidth = 256, ImageHeight = 256, LayerID = 10 },
}
