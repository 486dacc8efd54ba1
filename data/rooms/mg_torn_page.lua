-- The mg_torn_page's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#torn_page_desk", Image = "mg_torn_page/desk.png", X = 233, Y = 84, Width = 900, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 50 },
  { Name = "page_scrap_1", Image = "mg_torn_page/scrap_1.png", X = 523, Y = 264, Width = 160, Height = 120, ImageWidth = 256, ImageHeight = 128, LayerID = 40 },
  { Name = "page_scrap_2", Image = "mg_torn_page/scrap_2.png", X = 683, Y = 264, Width = 160, Height = 120, ImageWidth = 256, ImageHeight = 128, LayerID = 30 },
  { Name = "page_scrap_3", Image = "mg_torn_page/scrap_3.png", X = 523, Y = 384, Width = 160, Height = 120, ImageWidth = 256, ImageHeight = 128, LayerID = 20 },
  { Name = "page_scrap_4", Image = "mg_torn_page/scrap_4.png", X = 683, Y = 384, Width = 160, Height = 120, ImageWidth = 256, ImageHeight = 128, LayerID = 10 },
}
