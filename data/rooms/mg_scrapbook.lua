-- The mg_scrapbook's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#scrap_page", Image = "mg_scrapbook/page.png", X = 30, Y = 40, Width = 1040, Height = 680, ImageWidth = 2048, ImageHeight = 1024, LayerID = 10 },
  { Name = "#scrap_backdrop", Image = "mg_scrapbook/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 20 },
}
