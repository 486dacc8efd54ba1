-- The mg_chart_rose's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#rose_sheet", Image = "mg_chart_rose/sheet.png", X = 383, Y = 84, Width = 600, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 20 },
  { Name = "chart_rose_001", Image = "mg_chart_rose/rose.png", X = 523, Y = 224, Width = 320, Height = 320, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
}
