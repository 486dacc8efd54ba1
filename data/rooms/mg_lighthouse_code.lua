-- The mg_lighthouse_code's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#lighthouse_door_plate", Image = "mg_lighthouse_code/door.png", X = 333, Y = 84, Width = 700, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 120 },
  { Name = "code_pos_a_001", Image = "mg_lighthouse_code/sign_0.png", X = 463, Y = 164, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 110 },
  { Name = "code_pos_b_001", Image = "mg_lighthouse_code/sign_0.png", X = 573, Y = 164, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "code_pos_c_001", Image = "mg_lighthouse_code/sign_0.png", X = 683, Y = 164, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "code_pos_d_001", Image = "mg_lighthouse_code/sign_0.png", X = 793, Y = 164, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "code_key_0", Image = "mg_lighthouse_code/sign_0.png", X = 403, Y = 404, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "code_key_1", Image = "mg_lighthouse_code/sign_1.png", X = 503, Y = 404, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "code_key_2", Image = "mg_lighthouse_code/sign_2.png", X = 603, Y = 404, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "code_key_3", Image = "mg_lighthouse_code/sign_3.png", X = 703, Y = 404, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "code_key_4", Image = "mg_lighthouse_code/sign_4.png", X = 803, Y = 404, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "code_key_5", Image = "mg_lighthouse_code/sign_5.png", X = 903, Y = 404, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "code_reset", Image = "mg_lighthouse_code/reset.png", X = 643, Y = 544, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
