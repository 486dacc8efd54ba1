-- The mg_star_lines's scene, written by tools/imagegen with its pictures: the
-- night sky the minigame lays its stars and lines on.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_star_lines_sky", Image = "mg_star_lines/sky.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
