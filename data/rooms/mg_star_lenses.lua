-- The mg_star_lenses's scene, written by tools/imagegen with its pictures:
-- the telescope's lens plate, its sockets on the rails the lenses slide along.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_star_lenses_plate", Image = "mg_star_lenses/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
  { Name = "lens_focus_1", Image = "mg_star_lenses/focus_two.png", X = 693, Y = 164, Width = 140, Height = 290, ImageWidth = 256, ImageHeight = 512, LayerID = 6 },
  { Name = "lens_focus_2", Image = "mg_star_lenses/focus_one.png", X = 853, Y = 464, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 6 },
}
