-- The garden's shell table, written by tools/imagegen with its pictures: the
-- sand the collection games lay their shells on.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#garden_shells_table", Image = "garden_shells/table.png", X = 233, Y = 104, Width = 900, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
  { Name = "shell_cockle_anim[video:shell_cockle_turn]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 },
  { Name = "shell_whelk_anim[video:shell_whelk_turn]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 },
  { Name = "shell_scallop_anim[video:shell_scallop_turn]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 },
  { Name = "shell_conch_anim[video:shell_conch_turn]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 },
}
