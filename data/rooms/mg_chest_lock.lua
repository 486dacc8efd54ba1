-- The mg_chest_lock's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#chest_lock_plate", Image = "mg_chest_lock/plate.png", X = 323, Y = 140, Width = 720, Height = 440, ImageWidth = 1024, ImageHeight = 512, LayerID = 100 },
  { Name = "chest_code_slot1", Image = "mg_chest_lock/code_empty.png", X = 523, Y = 200, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "chest_code_slot2", Image = "mg_chest_lock/code_empty.png", X = 635, Y = 200, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "chest_code_slot3", Image = "mg_chest_lock/code_empty.png", X = 747, Y = 200, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "chest_key_star", Image = "mg_chest_lock/key_star.png", X = 413, Y = 380, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "chest_key_wave", Image = "mg_chest_lock/key_wave.png", X = 553, Y = 380, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "chest_key_moon", Image = "mg_chest_lock/key_moon.png", X = 693, Y = 380, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "chest_key_anchor", Image = "mg_chest_lock/key_anchor.png", X = 833, Y = 380, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "chest_enter", Image = "mg_chest_lock/lever_enter.png", X = 783, Y = 508, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 20 },
  { Name = "chest_back", Image = "mg_chest_lock/lever_back.png", X = 455, Y = 508, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 10 },
}
