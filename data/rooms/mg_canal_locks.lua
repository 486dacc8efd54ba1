-- The mg_canal_locks's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#canal_channel", Image = "mg_canal_locks/channel.png", X = 183, Y = 120, Width = 1000, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 90 },
  { Name = "canal_gate_1", Image = "mg_canal_locks/gate_1.png", X = 263, Y = 200, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "canal_gate_2", Image = "mg_canal_locks/gate_2.png", X = 503, Y = 200, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "canal_gate_3", Image = "mg_canal_locks/gate_3.png", X = 743, Y = 200, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "canal_gate_4", Image = "mg_canal_locks/gate_4.png", X = 983, Y = 200, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "canal_switch_upper", Image = "mg_canal_locks/lever.png", X = 400, Y = 490, Width = 70, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "canal_lamp_upper", Image = "mg_canal_locks/lamp.png", X = 484, Y = 526, Width = 44, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "canal_switch_lower", Image = "mg_canal_locks/lever.png", X = 880, Y = 490, Width = 70, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "canal_lamp_lower", Image = "mg_canal_locks/lamp.png", X = 964, Y = 526, Width = 44, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
