-- The mg_flower_boxes's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#flower_boxes_ground", Image = "mg_flower_boxes/ground.png", X = 133, Y = 100, Width = 1100, Height = 560, ImageWidth = 2048, ImageHeight = 1024, LayerID = 170 },
  { Name = "#flower_box_a", Image = "mg_flower_boxes/box.png", X = 200, Y = 330, Width = 300, Height = 90, ImageWidth = 512, ImageHeight = 128, LayerID = 160 },
  { Name = "box_a_1", Image = "mg_flower_boxes/flower.png", X = 230, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 150 },
  { Name = "box_a_2", Image = "mg_flower_boxes/flower.png", X = 320, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 140 },
  { Name = "box_a_3", Image = "mg_flower_boxes/flower.png", X = 410, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 130 },
  { Name = "#flower_box_b", Image = "mg_flower_boxes/box.png", X = 540, Y = 330, Width = 300, Height = 90, ImageWidth = 512, ImageHeight = 128, LayerID = 120 },
  { Name = "box_b_1", Image = "mg_flower_boxes/flower.png", X = 570, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 110 },
  { Name = "box_b_2", Image = "mg_flower_boxes/flower.png", X = 660, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 100 },
  { Name = "box_b_3", Image = "mg_flower_boxes/flower.png", X = 750, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 90 },
  { Name = "#flower_box_c", Image = "mg_flower_boxes/box.png", X = 880, Y = 330, Width = 300, Height = 90, ImageWidth = 512, ImageHeight = 128, LayerID = 80 },
  { Name = "box_c_1", Image = "mg_flower_boxes/flower.png", X = 910, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 70 },
  { Name = "box_c_2", Image = "mg_flower_boxes/flower.png", X = 1000, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 60 },
  { Name = "box_c_3", Image = "mg_flower_boxes/flower.png", X = 1090, Y = 270, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 50 },
  { Name = "packet_red", Image = "mg_flower_boxes/packet_red.png", X = 480, Y = 520, Width = 64, Height = 96, ImageWidth = 64, ImageHeight = 128, LayerID = 40 },
  { Name = "packet_white", Image = "mg_flower_boxes/packet_white.png", X = 590, Y = 520, Width = 64, Height = 96, ImageWidth = 64, ImageHeight = 128, LayerID = 30 },
  { Name = "packet_blue", Image = "mg_flower_boxes/packet_blue.png", X = 700, Y = 520, Width = 64, Height = 96, ImageWidth = 64, ImageHeight = 128, LayerID = 20 },
  { Name = "packet_yellow", Image = "mg_flower_boxes/packet_yellow.png", X = 810, Y = 520, Width = 64, Height = 96, ImageWidth = 64, ImageHeight = 128, LayerID = 10 },
}
