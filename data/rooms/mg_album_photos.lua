-- The mg_album_photos's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#ap_page", Image = "mg_album_photos/page.png", X = 100, Y = 140, Width = 1166, Height = 520, ImageWidth = 2048, ImageHeight = 1024, LayerID = 20 },
  { Name = "ap_base1", Image = "mg_album_photos/slot.png", X = 427, Y = 256, Width = 512, Height = 256, ImageWidth = 512, ImageHeight = 256, LayerID = 10 },
}
