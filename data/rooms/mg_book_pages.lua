-- The mg_book_pages's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bp_desk", Image = "mg_book_pages/desk.png", X = 183, Y = 74, Width = 1000, Height = 620, ImageWidth = 1024, ImageHeight = 1024, LayerID = 130 },
  { Name = "bp_page_1", Image = "mg_book_pages/page_1.png", X = 423, Y = 150, Width = 520, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 120 },
  { Name = "bp_page_2", Image = "mg_book_pages/page_2.png", X = 423, Y = 150, Width = 520, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 110 },
  { Name = "bp_page_3", Image = "mg_book_pages/page_3.png", X = 423, Y = 150, Width = 520, Height = 400, ImageWidth = 1024, ImageHeight = 512, LayerID = 100 },
  { Name = "bp_mark_1", Image = "mg_book_pages/mark_1.png", X = 953, Y = 170, Width = 50, Height = 90, ImageWidth = 64, ImageHeight = 128, LayerID = 90 },
  { Name = "bp_mark_2", Image = "mg_book_pages/mark_2.png", X = 953, Y = 280, Width = 50, Height = 90, ImageWidth = 64, ImageHeight = 128, LayerID = 80 },
  { Name = "bp_mark_3", Image = "mg_book_pages/mark_3.png", X = 953, Y = 390, Width = 50, Height = 90, ImageWidth = 64, ImageHeight = 128, LayerID = 70 },
  { Name = "bp_piece_1a", Image = "mg_book_pages/piece_1.png", X = 483, Y = 250, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 60 },
  { Name = "bp_piece_1b", Image = "mg_book_pages/piece_1b.png", X = 763, Y = 330, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 50 },
  { Name = "bp_piece_2a", Image = "mg_book_pages/piece_2.png", X = 483, Y = 250, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "bp_piece_2b", Image = "mg_book_pages/piece_2b.png", X = 763, Y = 330, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bp_piece_3a", Image = "mg_book_pages/piece_3.png", X = 483, Y = 250, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "bp_piece_3b", Image = "mg_book_pages/piece_3b.png", X = 763, Y = 330, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
