-- The mg_clock_timer's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "clock_hand", Image = "mg_clock_timer/hand.png", X = 667, Y = 156, Width = 32, Height = 256, ImageWidth = 32, ImageHeight = 256, LayerID = 10 },
  { Name = "clock_knob", Image = "mg_clock_timer/knob.png", X = 500, Y = 560, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "clock_key", Image = "mg_clock_timer/key.png", X = 800, Y = 570, Width = 96, Height = 48, ImageWidth = 128, ImageHeight = 64, LayerID = 30 },
  { Name = "#clock_face", Image = "mg_clock_timer/face.png", X = 533, Y = 134, Width = 300, Height = 300, ImageWidth = 512, ImageHeight = 512, LayerID = 40 },
  { Name = "#clock_case", Image = "mg_clock_timer/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 50 },
}
