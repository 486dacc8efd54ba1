-- The mg_pond_weeds's scene, written by tools/imagegen with its pictures:
-- the pond's weed beds, the two tonics that colour them and the beds' tally.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "weed_tonic_1", Image = "mg_pond_weeds/tonic_1.png", X = 433, Y = 566, Width = 48, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "weed_tonic_2", Image = "mg_pond_weeds/tonic_2.png", X = 533, Y = 566, Width = 48, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "weed_tally[widget]", X = 1060, Y = 300, Width = 220, Height = 96, ImageWidth = 220, ImageHeight = 96, LayerID = 10 },
  { Name = "#mg_pond_weeds_plate", Image = "mg_pond_weeds/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 90 },
}
