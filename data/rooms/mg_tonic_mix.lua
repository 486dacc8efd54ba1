-- The mg_tonic_mix's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "tonic_bottle_1", Image = "mg_tonic_mix/bottle_1.png", X = 243, Y = 200, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 10 },
  { Name = "tonic_bottle_2", Image = "mg_tonic_mix/bottle_2.png", X = 353, Y = 200, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 20 },
  { Name = "tonic_bottle_3", Image = "mg_tonic_mix/bottle_3.png", X = 463, Y = 200, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 30 },
  { Name = "tonic_bottle_4", Image = "mg_tonic_mix/bottle_4.png", X = 573, Y = 200, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 40 },
  { Name = "tonic_bottle_5", Image = "mg_tonic_mix/bottle_5.png", X = 683, Y = 200, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 50 },
  { Name = "tonic_bottle_6", Image = "mg_tonic_mix/bottle_6.png", X = 793, Y = 200, Width = 80, Height = 160, ImageWidth = 128, ImageHeight = 256, LayerID = 60 },
  { Name = "tonic_layer1", Image = "mg_tonic_mix/layer_1_1.png", X = 1036, Y = 460, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 70 },
  { Name = "tonic_layer2", Image = "mg_tonic_mix/layer_2_1.png", X = 1036, Y = 522, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 80 },
  { Name = "tonic_layer3", Image = "mg_tonic_mix/layer_3_1.png", X = 1036, Y = 584, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 90 },
  { Name = "tonic_flask", Image = "mg_tonic_mix/flask.png", X = 1020, Y = 400, Width = 160, Height = 260, ImageWidth = 256, ImageHeight = 512, LayerID = 100 },
  { Name = "tonic_drain", Image = "mg_tonic_mix/tap.png", X = 1050, Y = 670, Width = 100, Height = 50, ImageWidth = 128, ImageHeight = 64, LayerID = 110 },
  { Name = "#tonic_rack", Image = "mg_tonic_mix/rack.png", X = 223, Y = 360, Width = 700, Height = 40, ImageWidth = 1024, ImageHeight = 64, LayerID = 120 },
  { Name = "#tonic_backdrop", Image = "mg_tonic_mix/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 130 },
}
