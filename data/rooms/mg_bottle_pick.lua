-- The mg_bottle_pick's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "bottle_red", Image = "mg_bottle_pick/bottle_red.png", X = 373, Y = 250, Width = 96, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 10 },
  { Name = "bottle_green", Image = "mg_bottle_pick/bottle_green.png", X = 503, Y = 250, Width = 96, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 20 },
  { Name = "bottle_blue", Image = "mg_bottle_pick/bottle_blue.png", X = 633, Y = 250, Width = 96, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 30 },
  { Name = "bottle_amber", Image = "mg_bottle_pick/bottle_amber.png", X = 763, Y = 250, Width = 96, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 40 },
  { Name = "bottle_cracked", Image = "mg_bottle_pick/bottle_cracked.png", X = 893, Y = 250, Width = 96, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 50 },
  { Name = "#bottle_shelf", Image = "mg_bottle_pick/shelf.png", X = 283, Y = 450, Width = 800, Height = 60, ImageWidth = 1024, ImageHeight = 64, LayerID = 60 },
  { Name = "#bottle_backdrop", Image = "mg_bottle_pick/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 70 },
}
