-- The study_desk's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#desk_background", Image = "study_desk/background.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 90 },
  { Name = "quill", Image = "study_desk/quill.png", X = 240, Y = 200, Width = 60, Height = 180, ImageWidth = 64, ImageHeight = 256, LayerID = 80 },
  { Name = "compass", Image = "study_desk/compass.png", X = 880, Y = 460, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 70 },
  { Name = "spyglass", Image = "study_desk/spyglass.png", X = 600, Y = 220, Width = 220, Height = 48, ImageWidth = 256, ImageHeight = 64, LayerID = 60 },
  { Name = "desk_drawer", Image = "study_desk/drawer.png", X = 1090, Y = 530, Width = 220, Height = 110, ImageWidth = 256, ImageHeight = 128, LayerID = 50 },
  { Name = "seashell_001", Image = "study_desk/seashell_a.png", X = 460, Y = 600, Width = 48, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "seashell_002", Image = "study_desk/seashell_b.png", X = 120, Y = 560, Width = 48, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "seashell_003", Image = "study_desk/seashell_c.png", X = 1000, Y = 180, Width = 48, Height = 44, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "desk_owl", Image = "study_desk/owl.png", X = 1180, Y = 300, Width = 80, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "desk_warmth[indicatordist]", X = 1240, Y = 30, Width = 96, Height = 96, ImageWidth = 96, ImageHeight = 96, LayerID = 5 },
  { Name = "desk_owl_eyes[eyes:owl_eyes]", X = 1196, Y = 318, Width = 48, Height = 32, ImageWidth = 48, ImageHeight = 32, LayerID = 6 },
  { Name = "desk_lens[zoom:study_desk]", X = 608, Y = 309, Width = 150, Height = 150, ImageWidth = 150, ImageHeight = 150, LayerID = 3 },
}
