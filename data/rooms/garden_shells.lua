-- The garden's shell table, written by tools/imagegen with its pictures: the
-- sand the collection games lay their shells on.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#garden_shells_table", Image = "garden_shells/table.png", X = 233, Y = 104, Width = 900, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
