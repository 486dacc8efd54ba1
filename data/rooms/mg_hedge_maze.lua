-- The mg_hedge_maze's scene, written by tools/imagegen with its pictures:
-- the lawn and hedges the lanterns walk between.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_hedge_maze_plate", Image = "mg_hedge_maze/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
  { Name = "maze_glow_1", Image = "mg_hedge_maze/cell_glow.png", X = 613, Y = 474, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 6 },
  { Name = "maze_glow_2", Image = "mg_hedge_maze/cell_glow.png", X = 773, Y = 314, Width = 140, Height = 140, ImageWidth = 256, ImageHeight = 256, LayerID = 6 },
}
