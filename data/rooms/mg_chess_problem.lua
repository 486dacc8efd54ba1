-- The mg_chess_problem's scene, written by tools/imagegen with its pictures:
-- the hall table's board of 5 x 5 cells, the knight on the top left
-- cell, the king on the top right one and the rook statue in the middle.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#mg_chess_problem_frame", Image = "mg_chess_problem/frame.png", X = 428, Y = 129, Width = 510, Height = 510, ImageWidth = 512, ImageHeight = 512, LayerID = 30 },
  { Name = "chess_board", Image = "mg_chess_problem/board.png", X = 458, Y = 159, Width = 450, Height = 450, ImageWidth = 512, ImageHeight = 512, LayerID = 20 },
  { Name = "chess_knight", Image = "mg_chess_problem/knight.png", X = 458, Y = 159, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "chess_king", Image = "mg_chess_problem/king.png", X = 818, Y = 159, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "chess_rook_statue", Image = "mg_chess_problem/rook_statue.png", X = 638, Y = 339, Width = 90, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
