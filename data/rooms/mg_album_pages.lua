-- The mg_album_pages's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#apg_page", Image = "mg_album_pages/page.png", X = 100, Y = 140, Width = 1166, Height = 520, ImageWidth = 2048, ImageHeight = 1024, LayerID = 30 },
  { Name = "apg_base1", Image = "mg_album_pages/slot.png", X = 383, Y = 256, Width = 256, Height = 256, ImageWidth = 256, ImageHeight = 256, LayerID = 20 },
  { Name = "apg_base2", Image = "mg_album_pages/slot.png", X = 727, Y = 256, Width = 256, Height = 256, ImageWidth = 256, ImageHeight = 256, LayerID = 10 },
}
