-- The mg_hall_window's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#hall_window_frame", Image = "mg_hall_window/frame.png", X = 303, Y = 104, Width = 760, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 110 },
  { Name = "pane1_red", Image = "mg_hall_window/pane.png", X = 353, Y = 140, Width = 110, Height = 260, ImageWidth = 128, ImageHeight = 512, LayerID = 100 },
  { Name = "pane2_blue", Image = "mg_hall_window/pane.png", X = 489, Y = 140, Width = 110, Height = 260, ImageWidth = 128, ImageHeight = 512, LayerID = 90 },
  { Name = "pane3_yellow", Image = "mg_hall_window/pane.png", X = 625, Y = 140, Width = 110, Height = 260, ImageWidth = 128, ImageHeight = 512, LayerID = 80 },
  { Name = "pane4_red", Image = "mg_hall_window/pane.png", X = 761, Y = 140, Width = 110, Height = 260, ImageWidth = 128, ImageHeight = 512, LayerID = 70 },
  { Name = "pane5_blue", Image = "mg_hall_window/pane.png", X = 897, Y = 140, Width = 110, Height = 260, ImageWidth = 128, ImageHeight = 512, LayerID = 60 },
  { Name = "pot_red", Image = "mg_hall_window/pot_red.png", X = 453, Y = 520, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "pot_blue", Image = "mg_hall_window/pot_blue.png", X = 633, Y = 520, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "pot_yellow", Image = "mg_hall_window/pot_yellow.png", X = 813, Y = 520, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "pane_high_yellow", Image = "mg_hall_window/fanlight.png", X = 560, Y = 24, Width = 246, Height = 70, ImageWidth = 256, ImageHeight = 128, LayerID = 20 },
  { Name = "window_stepladder_open", Image = "mg_hall_window/stepladder_open.png", X = 1080, Y = 330, Width = 140, Height = 300, ImageWidth = 256, ImageHeight = 512, LayerID = 10 },
}
