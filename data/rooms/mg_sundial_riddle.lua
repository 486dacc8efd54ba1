-- The mg_sundial_riddle's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#sundial_face", Image = "mg_sundial_riddle/dial.png", X = 383, Y = 84, Width = 600, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 50 },
  { Name = "stone_a_001", Image = "mg_sundial_riddle/stone_a_001.png", X = 643, Y = 124, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "stone_b_001", Image = "mg_sundial_riddle/stone_b_001.png", X = 863, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "stone_c_001", Image = "mg_sundial_riddle/stone_c_001.png", X = 643, Y = 564, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "stone_d_001", Image = "mg_sundial_riddle/stone_d_001.png", X = 423, Y = 344, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "riddle_text[text:smallfont]", X = 383, Y = 20, Width = 600, Height = 60, ImageWidth = 600, ImageHeight = 60, LayerID = 5 },
}
