-- The mg_star_match's scene, written by tools/imagegen with its pictures: the
-- night sky the minigame lays its stars and lines on.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_star_match_sky", Image = "mg_star_match/sky.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
  { Name = "star_sky[video:star_sky]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 8 },
}
