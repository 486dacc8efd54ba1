-- The mg_shed_shelf's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#shed_shelf_wall", Image = "mg_shed_shelf/wall.png", X = 283, Y = 124, Width = 800, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 90 },
  { Name = "#shed_shelf_seeds", Image = "mg_shed_shelf/seed_crate.png", X = 323, Y = 164, Width = 320, Height = 200, ImageWidth = 512, ImageHeight = 256, LayerID = 80 },
  { Name = "#shed_shelf_tools", Image = "mg_shed_shelf/tool_rack.png", X = 723, Y = 164, Width = 320, Height = 200, ImageWidth = 512, ImageHeight = 256, LayerID = 70 },
  { Name = "seed_packet_1", Image = "mg_shed_shelf/seed_packet_1.png", X = 353, Y = 234, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 60 },
  { Name = "seed_packet_2", Image = "mg_shed_shelf/seed_packet_2.png", X = 443, Y = 234, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 50 },
  { Name = "seed_packet_3", Image = "mg_shed_shelf/seed_packet_3.png", X = 533, Y = 234, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "garden_fork", Image = "mg_shed_shelf/garden_fork.png", X = 753, Y = 234, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "hand_rake", Image = "mg_shed_shelf/hand_rake.png", X = 843, Y = 234, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "shears", Image = "mg_shed_shelf/shears.png", X = 933, Y = 234, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
