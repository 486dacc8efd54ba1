-- The mg_pump_sluices's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#pump_channel", Image = "mg_pump_sluices/channel.png", X = 183, Y = 150, Width = 1000, Height = 420, ImageWidth = 1024, ImageHeight = 512, LayerID = 100 },
  { Name = "sluice_1", Image = "mg_pump_sluices/sluice_1.png", X = 243, Y = 300, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "sluice_2", Image = "mg_pump_sluices/sluice_2.png", X = 523, Y = 300, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "sluice_3", Image = "mg_pump_sluices/sluice_3.png", X = 763, Y = 300, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "sluice_4", Image = "mg_pump_sluices/sluice_4.png", X = 1043, Y = 300, Width = 80, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "pump_wheel", Image = "mg_pump_sluices/wheel.png", X = 583, Y = 590, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "sluice_switch_outer", Image = "mg_pump_sluices/switch_lever.png", X = 300, Y = 600, Width = 70, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "sluice_lamp_outer", Image = "mg_pump_sluices/switch_lamp.png", X = 384, Y = 636, Width = 44, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "sluice_switch_middle", Image = "mg_pump_sluices/switch_lever.png", X = 760, Y = 600, Width = 70, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "sluice_lamp_middle", Image = "mg_pump_sluices/switch_lamp.png", X = 844, Y = 636, Width = 44, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
