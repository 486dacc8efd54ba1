-- The mg_ship_build's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#sb_slip", Image = "mg_ship_build/slip.png", X = 183, Y = 74, Width = 1000, Height = 620, ImageWidth = 1024, ImageHeight = 1024, LayerID = 70 },
  { Name = "hull", Image = "mg_ship_build/hull.png", X = 533, Y = 470, Width = 300, Height = 80, ImageWidth = 512, ImageHeight = 128, LayerID = 60 },
  { Name = "mast_fore", Image = "mg_ship_build/mast_fore.png", X = 598, Y = 290, Width = 30, Height = 180, ImageWidth = 32, ImageHeight = 256, LayerID = 50 },
  { Name = "mast_main", Image = "mg_ship_build/mast_main.png", X = 738, Y = 250, Width = 30, Height = 220, ImageWidth = 32, ImageHeight = 256, LayerID = 40 },
  { Name = "sail_fore", Image = "mg_ship_build/sail_fore.png", X = 568, Y = 300, Width = 90, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "sail_main", Image = "mg_ship_build/sail_main.png", X = 698, Y = 270, Width = 110, Height = 140, ImageWidth = 128, ImageHeight = 256, LayerID = 20 },
  { Name = "ship_build_message[text:smallfont]", X = 333, Y = 100, Width = 700, Height = 40, ImageWidth = 700, ImageHeight = 40, LayerID = 10 },
}
