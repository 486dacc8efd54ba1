-- The mg_book_album's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#ba_desk", Image = "mg_book_album/desk.png", X = 183, Y = 74, Width = 1000, Height = 620, ImageWidth = 1024, ImageHeight = 1024, LayerID = 140 },
  { Name = "ba_photo_1", Image = "mg_book_album/photo_1.png", X = 423, Y = 150, Width = 520, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 130 },
  { Name = "ba_photo_2", Image = "mg_book_album/photo_2.png", X = 423, Y = 150, Width = 520, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 120 },
  { Name = "ba_photo_3", Image = "mg_book_album/photo_3.png", X = 423, Y = 150, Width = 520, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 110 },
  { Name = "ba_first", Image = "mg_book_album/first.png", X = 443, Y = 575, Width = 80, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 100 },
  { Name = "ba_prev", Image = "mg_book_album/prev.png", X = 543, Y = 575, Width = 80, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 90 },
  { Name = "ba_next", Image = "mg_book_album/next.png", X = 743, Y = 575, Width = 80, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 80 },
  { Name = "ba_last", Image = "mg_book_album/last.png", X = 843, Y = 575, Width = 80, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 70 },
  { Name = "ba_piece_1a", Image = "mg_book_album/piece_1.png", X = 503, Y = 230, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "ba_piece_1b", Image = "mg_book_album/piece_1b.png", X = 743, Y = 350, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "ba_piece_2a", Image = "mg_book_album/piece_2.png", X = 503, Y = 230, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "ba_piece_2b", Image = "mg_book_album/piece_2b.png", X = 743, Y = 350, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "ba_piece_3a", Image = "mg_book_album/piece_3.png", X = 503, Y = 230, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "ba_piece_3b", Image = "mg_book_album/piece_3b.png", X = 743, Y = 350, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
