-- The mg_seat_tangram's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#seat_tangram_board", Image = "mg_seat_tangram/board.png", X = 233, Y = 104, Width = 900, Height = 560, ImageWidth = 1024, ImageHeight = 1024, LayerID = 10 },
}
