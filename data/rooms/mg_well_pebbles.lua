-- The mg_well_pebbles's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#well_pebbles_frame", Image = "mg_well_pebbles/frame.png", X = 483, Y = 184, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
}
