-- The study's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#study_background", Image = "study/background.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 240 },
  { Name = "#study_window", Image = "study/window.png", X = 900, Y = 90, Width = 240, Height = 280, ImageWidth = 256, ImageHeight = 512, LayerID = 230 },
  { Name = "$study_fireplace", X = 930, Y = 372, Width = 200, Height = 134, LayerID = 220 },
  { Name = "exit_to_hall", Image = "study/doorway.png", X = 80, Y = 160, Width = 200, Height = 340, ImageWidth = 256, ImageHeight = 512, LayerID = 210 },
  { Name = "exit_to_garden", Image = "study/garden_arch.png", X = 1250, Y = 200, Width = 116, Height = 300, ImageWidth = 128, ImageHeight = 512, LayerID = 200 },
  { Name = "#study_bookshelf", Image = "study/bookshelf.png", X = 330, Y = 170, Width = 220, Height = 330, ImageWidth = 256, ImageHeight = 512, LayerID = 190 },
  { Name = "#study_painting", Image = "study/painting.png", X = 620, Y = 120, Width = 110, Height = 90, ImageWidth = 128, ImageHeight = 128, LayerID = 180 },
  { Name = "study_clock_a[sprite:study/clock]", Image = "study/clock.png", X = 770, Y = 100, Width = 64, Height = 128, ImageWidth = 64, ImageHeight = 128, LayerID = 170 },
  { Name = "study_clock_b[sprite:study/clock]", Image = "study/clock.png", X = 1166, Y = 110, Width = 64, Height = 128, ImageWidth = 64, ImageHeight = 128, LayerID = 160 },
  { Name = "#study_rug", Image = "study/rug.png", X = 470, Y = 620, Width = 420, Height = 100, ImageWidth = 512, ImageHeight = 128, LayerID = 150 },
  { Name = "study_desk", Image = "study/desk.png", X = 560, Y = 420, Width = 360, Height = 170, ImageWidth = 512, ImageHeight = 256, LayerID = 140 },
  { Name = "#study_chair", Image = "study/chair.png", X = 760, Y = 470, Width = 100, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 130 },
  { Name = "#study_map", Image = "study/map.png", X = 600, Y = 400, Width = 120, Height = 80, ImageWidth = 128, ImageHeight = 128, LayerID = 120 },
  { Name = "#study_candle", Image = "study/candle.png", X = 840, Y = 370, Width = 20, Height = 52, ImageWidth = 32, ImageHeight = 64, LayerID = 110 },
  { Name = "sea_chest", Image = "study/sea_chest.png", X = 1000, Y = 560, Width = 200, Height = 130, ImageWidth = 256, ImageHeight = 256, LayerID = 100 },
  { Name = "lighthouse_lamp", Image = "study/lamp.png", X = 1150, Y = 380, Width = 90, Height = 200, ImageWidth = 128, ImageHeight = 256, LayerID = 90 },
  { Name = "#study_globe", Image = "study/globe.png", X = 400, Y = 540, Width = 100, Height = 100, ImageWidth = 128, ImageHeight = 128, LayerID = 80 },
  { Name = "lamp_axis[axis:lighthouse_lamp]", X = 1185, Y = 560, Width = 20, Height = 20, LayerID = 70 },
  { Name = "chest_lid[hitarea:sea_chest]", X = 1010, Y = 562, Width = 180, Height = 36, LayerID = 60 },
  { Name = "#diary_page", Image = "study/diary_001.png", X = 110, Y = 560, Width = 200, Height = 120, ImageWidth = 256, ImageHeight = 128, LayerID = 50 },
  { Name = "diary[book:diary]", X = 110, Y = 560, Width = 200, Height = 120, LayerID = 40 },
  { Name = "study_puzzle_box", Image = "study/puzzle_box.png", X = 480, Y = 130, Width = 60, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "study_puzzle_plate", Image = "study/puzzle_plate.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 20 },
  { Name = "study_puzzle[puzzle:demo]", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 10 },
}
