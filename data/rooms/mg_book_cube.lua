-- The mg_book_cube's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bc_desk", Image = "mg_book_cube/desk.png", X = 183, Y = 74, Width = 1000, Height = 620, ImageWidth = 1024, ImageHeight = 1024, LayerID = 150 },
  { Name = "bc_face_front", Image = "mg_book_cube/face_front.png", X = 483, Y = 160, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 140 },
  { Name = "bc_face_right", Image = "mg_book_cube/face_right.png", X = 483, Y = 160, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 130 },
  { Name = "bc_face_back", Image = "mg_book_cube/face_back.png", X = 483, Y = 160, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 120 },
  { Name = "bc_face_left", Image = "mg_book_cube/face_left.png", X = 483, Y = 160, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 110 },
  { Name = "bc_face_bottom", Image = "mg_book_cube/face_bottom.png", X = 483, Y = 160, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 100 },
  { Name = "bc_face_top", Image = "mg_book_cube/face_top.png", X = 483, Y = 160, Width = 400, Height = 400, ImageWidth = 512, ImageHeight = 512, LayerID = 90 },
  { Name = "bc_left", Image = "mg_book_cube/left.png", X = 403, Y = 320, Width = 60, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 80 },
  { Name = "bc_right", Image = "mg_book_cube/right.png", X = 903, Y = 320, Width = 60, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 70 },
  { Name = "bc_up", Image = "mg_book_cube/up.png", X = 643, Y = 92, Width = 80, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 60 },
  { Name = "bc_down", Image = "mg_book_cube/down.png", X = 643, Y = 572, Width = 80, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 50 },
  { Name = "bc_piece_front", Image = "mg_book_cube/piece_front.png", X = 623, Y = 300, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "bc_piece_right", Image = "mg_book_cube/piece_right.png", X = 623, Y = 300, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bc_piece_back", Image = "mg_book_cube/piece_back.png", X = 623, Y = 300, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "bc_piece_left", Image = "mg_book_cube/piece_left.png", X = 623, Y = 300, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
