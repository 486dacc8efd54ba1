-- The mg_chimes_code's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "chime_slot_1", Image = "mg_chimes_code/slot_empty.png", X = 453, Y = 160, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "chime_slot_2", Image = "mg_chimes_code/slot_empty.png", X = 573, Y = 160, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "chime_slot_3", Image = "mg_chimes_code/slot_empty.png", X = 693, Y = 160, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "chime_slot_4", Image = "mg_chimes_code/slot_empty.png", X = 813, Y = 160, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "chime_key_1", Image = "mg_chimes_code/key_1.png", X = 463, Y = 420, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "chime_key_2", Image = "mg_chimes_code/key_2.png", X = 583, Y = 420, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "chime_key_3", Image = "mg_chimes_code/key_3.png", X = 703, Y = 420, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "chime_key_4", Image = "mg_chimes_code/key_4.png", X = 823, Y = 420, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "chime_key_5", Image = "mg_chimes_code/key_5.png", X = 943, Y = 420, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "#code_sky", Image = "mg_chimes_code/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 100 },
}
