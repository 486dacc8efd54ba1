-- The map's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#map_chart", Image = "map/chart.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 130 },
  { Name = "map_hall", Image = "map/hall.png", X = 140, Y = 200, Width = 320, Height = 360, ImageWidth = 512, ImageHeight = 512, LayerID = 120 },
  { Name = "map_hall_here", Image = "map/hall_here.png", X = 140, Y = 200, Width = 320, Height = 360, ImageWidth = 512, ImageHeight = 512, LayerID = 110 },
  { Name = "map_hall_locked", Image = "map/hall_locked.png", X = 140, Y = 200, Width = 320, Height = 360, ImageWidth = 512, ImageHeight = 512, LayerID = 100 },
  { Name = "map_study", Image = "map/study.png", X = 560, Y = 250, Width = 320, Height = 260, ImageWidth = 512, ImageHeight = 512, LayerID = 90 },
  { Name = "map_study_here", Image = "map/study_here.png", X = 560, Y = 250, Width = 320, Height = 260, ImageWidth = 512, ImageHeight = 512, LayerID = 80 },
  { Name = "map_study_locked", Image = "map/study_locked.png", X = 560, Y = 250, Width = 320, Height = 260, ImageWidth = 512, ImageHeight = 512, LayerID = 70 },
  { Name = "map_garden", Image = "map/garden.png", X = 980, Y = 160, Width = 280, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 60 },
  { Name = "map_garden_here", Image = "map/garden_here.png", X = 980, Y = 160, Width = 280, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 50 },
  { Name = "map_garden_locked", Image = "map/garden_locked.png", X = 980, Y = 160, Width = 280, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 40 },
  { Name = "map_hall_tasks", Image = "map/seal.png", X = 432, Y = 188, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "map_study_tasks", Image = "map/seal.png", X = 852, Y = 238, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "map_garden_tasks", Image = "map/seal.png", X = 1232, Y = 148, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
