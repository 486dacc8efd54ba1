-- The mg_hedge_maze's scene, written by tools/imagegen with its pictures:
-- the lawn and hedges the lanterns walk between.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_hedge_maze_plate", Image = "mg_hedge_maze/plate.png", X = 323, Y = 124, Width = 720, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
