-- The mg_well_match's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#well_match_frame", Image = "mg_well_match/frame.png", X = 459, Y = 160, Width = 448, Height = 448, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
}
