-- The mg_canal_fountain's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#fount_wall", Image = "mg_canal_fountain/wall.png", X = 183, Y = 64, Width = 1000, Height = 640, ImageWidth = 1024, ImageHeight = 1024, LayerID = 80 },
  { Name = "valve_a", Image = "mg_canal_fountain/valve_open.png", X = 323, Y = 484, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "valve_b", Image = "mg_canal_fountain/valve_open.png", X = 623, Y = 484, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "valve_c", Image = "mg_canal_fountain/valve_open.png", X = 923, Y = 484, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "fount_wheel", Image = "mg_canal_fountain/wheel.png", X = 1043, Y = 484, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "fount_v1[video:fount_idle]", X = 243, Y = 144, Width = 240, Height = 200, ImageWidth = 240, ImageHeight = 200, LayerID = 30 },
  { Name = "fount_v2[video:fount_idle]", X = 543, Y = 144, Width = 240, Height = 200, ImageWidth = 240, ImageHeight = 200, LayerID = 20 },
  { Name = "fount_v3[video:fount_idle]", X = 843, Y = 144, Width = 240, Height = 200, ImageWidth = 240, ImageHeight = 200, LayerID = 10 },
}
