-- The mg_shell_gems's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#shell_gems_cloth", Image = "mg_shell_gems/cloth.png", X = 383, Y = 274, Width = 600, Height = 220, ImageWidth = 1024, ImageHeight = 256, LayerID = 50 },
  { Name = "gem_red", Image = "mg_shell_gems/gem_red.png", X = 413, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "ring_blue", Image = "mg_shell_gems/ring_blue.png", X = 553, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "coin_gold", Image = "mg_shell_gems/coin_gold.png", X = 713, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "medal_silver", Image = "mg_shell_gems/medal_silver.png", X = 853, Y = 334, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
