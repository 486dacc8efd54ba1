-- The mg_sundial_rings's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#sundial_ring_plate", Image = "mg_sundial_rings/plate.png", X = 333, Y = 104, Width = 700, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 50 },
  { Name = "ring_outer_001", Image = "mg_sundial_rings/ring_outer_001.png", X = 533, Y = 154, Width = 300, Height = 300, ImageWidth = 512, ImageHeight = 512, LayerID = 40 },
  { Name = "ring_inner_001", Image = "mg_sundial_rings/ring_inner_001.png", X = 583, Y = 204, Width = 200, Height = 200, ImageWidth = 256, ImageHeight = 256, LayerID = 30 },
  { Name = "knob_a_001", Image = "mg_sundial_rings/knob_a_001.png", X = 403, Y = 544, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "knob_b_001", Image = "mg_sundial_rings/knob_b_001.png", X = 883, Y = 544, Width = 80, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "rings_lens[zoom:sundial_rings]", X = 608, Y = 229, Width = 150, Height = 150, ImageWidth = 150, ImageHeight = 150, LayerID = 5 },
}
