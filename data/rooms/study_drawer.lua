-- The study_drawer's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#drawer_inside", Image = "study_drawer/inside.png", X = 363, Y = 184, Width = 640, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 30 },
  { Name = "pocket_watch", Image = "study_drawer/pocket_watch.png", X = 520, Y = 300, Width = 80, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "seashell_004", Image = "study_drawer/seashell_d.png", X = 820, Y = 450, Width = 48, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
