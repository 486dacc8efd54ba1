-- The mg_clock_face's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#clock_face_case", Image = "mg_clock_face/case.png", X = 463, Y = 144, Width = 440, Height = 440, ImageWidth = 512, ImageHeight = 512, LayerID = 160 },
  { Name = "clock_piece_1_1", Image = "mg_clock_face/clock_piece_1_1.png", X = 483, Y = 164, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 150 },
  { Name = "clock_piece_1_2", Image = "mg_clock_face/clock_piece_1_2.png", X = 583, Y = 164, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 140 },
  { Name = "clock_piece_1_3", Image = "mg_clock_face/clock_piece_1_3.png", X = 683, Y = 164, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 130 },
  { Name = "clock_piece_1_4", Image = "mg_clock_face/clock_piece_1_4.png", X = 783, Y = 164, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 120 },
  { Name = "clock_piece_2_1", Image = "mg_clock_face/clock_piece_2_1.png", X = 483, Y = 264, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 110 },
  { Name = "clock_piece_2_2", Image = "mg_clock_face/clock_piece_2_2.png", X = 583, Y = 264, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "clock_piece_2_3", Image = "mg_clock_face/clock_piece_2_3.png", X = 683, Y = 264, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "clock_piece_2_4", Image = "mg_clock_face/clock_piece_2_4.png", X = 783, Y = 264, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "clock_piece_3_1", Image = "mg_clock_face/clock_piece_3_1.png", X = 483, Y = 364, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "clock_piece_3_2", Image = "mg_clock_face/clock_piece_3_2.png", X = 583, Y = 364, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "clock_piece_3_3", Image = "mg_clock_face/clock_piece_3_3.png", X = 683, Y = 364, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "clock_piece_3_4", Image = "mg_clock_face/clock_piece_3_4.png", X = 783, Y = 364, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "clock_piece_4_1", Image = "mg_clock_face/clock_piece_4_1.png", X = 483, Y = 464, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "clock_piece_4_2", Image = "mg_clock_face/clock_piece_4_2.png", X = 583, Y = 464, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "clock_piece_4_3", Image = "mg_clock_face/clock_piece_4_3.png", X = 683, Y = 464, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
