-- The mg_sketch_colour's scene, written by tools/imagegen with its pictures:
-- the page to colour over its painted picture, and the three paint pots.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "sketch_colour_from", Image = "mg_sketch_colour/blank.png", X = 427, Y = 160, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 30 },
  { Name = "sketch_colour_to", Image = "mg_sketch_colour/painted.png", X = 427, Y = 160, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 40 },
  { Name = "paint_pot_red", Image = "mg_sketch_colour/pot_red.png", X = 560, Y = 580, Width = 48, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
  { Name = "paint_pot_blue", Image = "mg_sketch_colour/pot_blue.png", X = 660, Y = 580, Width = 48, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
  { Name = "paint_pot_green", Image = "mg_sketch_colour/pot_green.png", X = 760, Y = 580, Width = 48, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
