-- The mg_ship_rigging's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#sr_slip", Image = "mg_ship_rigging/slip.png", X = 183, Y = 74, Width = 1000, Height = 620, ImageWidth = 1024, ImageHeight = 1024, LayerID = 80 },
  { Name = "rig_deck", Image = "mg_ship_rigging/deck.png", X = 533, Y = 440, Width = 300, Height = 30, ImageWidth = 512, ImageHeight = 32, LayerID = 70 },
  { Name = "rig_jib", Image = "mg_ship_rigging/jib.png", X = 463, Y = 270, Width = 70, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 60 },
  { Name = "rig_spanker", Image = "mg_ship_rigging/spanker.png", X = 833, Y = 270, Width = 70, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 50 },
  { Name = "rig_wheel", Image = "mg_ship_rigging/wheel.png", X = 760, Y = 384, Width = 56, Height = 56, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "rig_boat", Image = "mg_ship_rigging/boat.png", X = 570, Y = 400, Width = 90, Height = 40, ImageWidth = 128, ImageHeight = 64, LayerID = 30 },
  { Name = "rig_flag_fore", Image = "mg_ship_rigging/flag.png", X = 628, Y = 262, Width = 50, Height = 36, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "rig_flag_main", Image = "mg_ship_rigging/flag.png", X = 768, Y = 222, Width = 50, Height = 36, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
