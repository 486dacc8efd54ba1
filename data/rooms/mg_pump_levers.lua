-- The mg_pump_levers's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#pump_levers_board", Image = "mg_pump_levers/board.png", X = 283, Y = 154, Width = 800, Height = 460, ImageWidth = 1024, ImageHeight = 512, LayerID = 70 },
  { Name = "valve_a", Image = "mg_pump_levers/valve_a.png", X = 313, Y = 214, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 60 },
  { Name = "valve_b", Image = "mg_pump_levers/valve_b.png", X = 503, Y = 214, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 50 },
  { Name = "valve_c", Image = "mg_pump_levers/valve_c.png", X = 693, Y = 214, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 40 },
  { Name = "valve_d", Image = "mg_pump_levers/valve_c.png", X = 883, Y = 214, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 30 },
  { Name = "lever_1", Image = "mg_pump_levers/lever.png", X = 448, Y = 414, Width = 60, Height = 140, ImageWidth = 64, ImageHeight = 256, LayerID = 20 },
  { Name = "lever_2", Image = "mg_pump_levers/lever.png", X = 733, Y = 414, Width = 60, Height = 140, ImageWidth = 64, ImageHeight = 256, LayerID = 10 },
}
