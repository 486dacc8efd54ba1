-- The cottage map's scene: the keeper's chart spread over the screen with
-- the three rooms on it. Each room has its picture for an open area, the
-- same picture marked by the lantern for the room the player is in, and a
-- rolled-up chart for a room not visited yet.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#map_chart", Image = "hall/map.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "map_hall", Image = "hall/doorway.png", X = 160, Y = 200, Width = 200, Height = 360, ImageWidth = 256, ImageHeight = 512, LayerID = 50 },
  { Name = "map_hall_here", Image = "hall/doorway.png", X = 160, Y = 200, Width = 200, Height = 360, ImageWidth = 256, ImageHeight = 512, LayerID = 49 },
  { Name = "map_study", Image = "study/desk.png", X = 520, Y = 300, Width = 340, Height = 170, ImageWidth = 512, ImageHeight = 256, LayerID = 50 },
  { Name = "map_study_here", Image = "study/desk.png", X = 520, Y = 300, Width = 340, Height = 170, ImageWidth = 512, ImageHeight = 256, LayerID = 49 },
  { Name = "map_study_locked", Image = "study/map.png", X = 610, Y = 320, Width = 150, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 48 },
  { Name = "map_garden", Image = "garden/tree.png", X = 980, Y = 180, Width = 260, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 50 },
  { Name = "map_garden_here", Image = "garden/tree.png", X = 980, Y = 180, Width = 260, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 49 },
  { Name = "map_garden_locked", Image = "study/map.png", X = 1040, Y = 320, Width = 150, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 48 },
  { Name = "map_hall_progress", Image = "hall/lantern.png", X = 230, Y = 580, Width = 60, Height = 120, ImageWidth = 64, ImageHeight = 128, LayerID = 40 },
}
