-- The cu_study_compartment's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#cu_compartment_niche", Image = "cu_study_compartment/niche.png", X = 363, Y = 184, Width = 640, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 20 },
  { Name = "sea_chart", Image = "cu_study_compartment/sea_chart.png", X = 573, Y = 420, Width = 220, Height = 70, ImageWidth = 256, ImageHeight = 128, LayerID = 10 },
  { Name = "cu_compartment_lens[zoom:cu_study_compartment]", X = 608, Y = 309, Width = 150, Height = 150, ImageWidth = 150, ImageHeight = 150, LayerID = 5 },
}
