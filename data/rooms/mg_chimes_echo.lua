-- The mg_chimes_echo's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "chime_1", Image = "mg_chimes_echo/chime_1.png", X = 463, Y = 200, Width = 48, Height = 200, ImageWidth = 64, ImageHeight = 256, LayerID = 10 },
  { Name = "chime_2", Image = "mg_chimes_echo/chime_2.png", X = 593, Y = 200, Width = 48, Height = 240, ImageWidth = 64, ImageHeight = 256, LayerID = 20 },
  { Name = "chime_3", Image = "mg_chimes_echo/chime_3.png", X = 723, Y = 200, Width = 48, Height = 280, ImageWidth = 64, ImageHeight = 512, LayerID = 30 },
  { Name = "chime_4", Image = "mg_chimes_echo/chime_4.png", X = 853, Y = 200, Width = 48, Height = 320, ImageWidth = 64, ImageHeight = 512, LayerID = 40 },
  { Name = "#chimes_bar", Image = "mg_chimes_echo/bar.png", X = 383, Y = 160, Width = 600, Height = 30, ImageWidth = 1024, ImageHeight = 32, LayerID = 50 },
  { Name = "#chimes_sky", Image = "mg_chimes_echo/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 60 },
}
