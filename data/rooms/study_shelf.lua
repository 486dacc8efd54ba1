-- The study_shelf's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#shelf_background", Image = "study_shelf/background.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 110 },
  { Name = "shelf_book_red_a", Image = "study_shelf/book_red.png", X = 220, Y = 90, Width = 44, Height = 140, ImageWidth = 64, ImageHeight = 256, LayerID = 100 },
  { Name = "shelf_candle_a", Image = "study_shelf/candlestick.png", X = 520, Y = 100, Width = 50, Height = 130, ImageWidth = 64, ImageHeight = 256, LayerID = 90 },
  { Name = "shelf_inkwell_a", Image = "study_shelf/inkwell.png", X = 860, Y = 160, Width = 70, Height = 70, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "shelf_book_blue_a", Image = "study_shelf/book_blue.png", X = 1060, Y = 90, Width = 44, Height = 140, ImageWidth = 64, ImageHeight = 256, LayerID = 70 },
  { Name = "shelf_hourglass_a", Image = "study_shelf/hourglass.png", X = 340, Y = 320, Width = 60, Height = 110, ImageWidth = 64, ImageHeight = 128, LayerID = 60 },
  { Name = "shelf_book_red_b", Image = "study_shelf/book_red.png", X = 700, Y = 290, Width = 44, Height = 140, ImageWidth = 64, ImageHeight = 256, LayerID = 50 },
  { Name = "shelf_inkwell_b", Image = "study_shelf/inkwell.png", X = 1000, Y = 360, Width = 70, Height = 70, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "shelf_book_blue_b", Image = "study_shelf/book_blue.png", X = 240, Y = 490, Width = 44, Height = 140, ImageWidth = 64, ImageHeight = 256, LayerID = 30 },
  { Name = "shelf_candle_b", Image = "study_shelf/candlestick.png", X = 620, Y = 500, Width = 50, Height = 130, ImageWidth = 64, ImageHeight = 256, LayerID = 20 },
  { Name = "shelf_hourglass_b", Image = "study_shelf/hourglass.png", X = 940, Y = 520, Width = 60, Height = 110, ImageWidth = 64, ImageHeight = 128, LayerID = 10 },
  { Name = "shelf_globe", Image = "study_shelf/globe.png", X = 1110, Y = 310, Width = 80, Height = 110, ImageWidth = 128, ImageHeight = 128, LayerID = 8 },
  { Name = "shelf_tab_top", Image = "study_shelf/tab_top.png", X = 165, Y = 140, Width = 40, Height = 50, ImageWidth = 64, ImageHeight = 64, LayerID = 6 },
  { Name = "shelf_tab_bottom", Image = "study_shelf/tab_bottom.png", X = 165, Y = 540, Width = 40, Height = 50, ImageWidth = 64, ImageHeight = 64, LayerID = 4 },
  { Name = "shelf_arrow", Image = "study_shelf/arrow.png", X = 1130, Y = 560, Width = 70, Height = 44, ImageWidth = 128, ImageHeight = 64, LayerID = 2 },
  { Name = "shelf_cat", Image = "study_shelf/cat.png", X = 40, Y = 330, Width = 70, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 9 },
  { Name = "shelf_cat_eyes[eyes:cat_eyes]", X = 55, Y = 348, Width = 40, Height = 24, ImageWidth = 40, ImageHeight = 24, LayerID = 3 },
}
