-- The mg_toll_coins's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "toll_gold_large", Image = "mg_toll_coins/toll_gold_large.png", X = 398, Y = 330, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
  { Name = "toll_gold", Image = "mg_toll_coins/toll_gold.png", X = 528, Y = 330, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "toll_copper", Image = "mg_toll_coins/toll_copper.png", X = 658, Y = 330, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "toll_button", Image = "mg_toll_coins/toll_button.png", X = 788, Y = 330, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 40 },
  { Name = "toll_counter[widget]", X = 1040, Y = 300, Width = 220, Height = 140, ImageWidth = 220, ImageHeight = 140, LayerID = 50 },
  { Name = "#toll_lid", Image = "mg_toll_coins/lid.png", X = 303, Y = 270, Width = 760, Height = 220, ImageWidth = 1024, ImageHeight = 256, LayerID = 60 },
  { Name = "#toll_backdrop", Image = "mg_toll_coins/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 70 },
}
