-- The mg_serpent_fight's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "fight_rune_1", Image = "mg_serpent_fight/rune_wave.png", X = 560, Y = 298, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
  { Name = "fight_rune_2", Image = "mg_serpent_fight/rune_star.png", X = 650, Y = 298, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "fight_rune_3", Image = "mg_serpent_fight/rune_moon.png", X = 740, Y = 298, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "fight_rune_4", Image = "mg_serpent_fight/rune_star.png", X = 560, Y = 388, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "fight_rune_5", Image = "mg_serpent_fight/rune_moon.png", X = 650, Y = 388, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 50 },
  { Name = "fight_rune_6", Image = "mg_serpent_fight/rune_wave.png", X = 740, Y = 388, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 60 },
  { Name = "fight_rune_7", Image = "mg_serpent_fight/rune_moon.png", X = 560, Y = 478, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 70 },
  { Name = "fight_rune_8", Image = "mg_serpent_fight/rune_wave.png", X = 650, Y = 478, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 80 },
  { Name = "fight_rune_9", Image = "mg_serpent_fight/rune_star.png", X = 740, Y = 478, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 90 },
  { Name = "fight_key", Image = "mg_serpent_fight/key_stone.png", X = 1220, Y = 70, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 100 },
  { Name = "fight_spell", Image = "mg_serpent_fight/spell.png", X = 1010, Y = 470, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 110 },
  { Name = "fight_serpent[video:serpent_idle]", X = 60, Y = 80, Width = 380, Height = 380, ImageWidth = 380, ImageHeight = 380, LayerID = 120 },
  { Name = "fight_keeper[video:keeper_idle]", X = 1080, Y = 400, Width = 160, Height = 320, ImageWidth = 160, ImageHeight = 320, LayerID = 130 },
  { Name = "#fight_backdrop", Image = "mg_serpent_fight/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 140 },
}
