-- The mg_pantry_orders's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#pantry_shelves", Image = "mg_pantry_orders/shelves.png", X = 171, Y = 128, Width = 1024, Height = 512, ImageWidth = 1024, ImageHeight = 512, LayerID = 40 },
  { Name = "honey_jar", Image = "mg_pantry_orders/honey_jar.png", X = 300, Y = 200, Width = 64, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 30 },
  { Name = "bread_loaf", Image = "mg_pantry_orders/bread_loaf.png", X = 640, Y = 390, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 20 },
  { Name = "tea_tin", Image = "mg_pantry_orders/tea_tin.png", X = 980, Y = 540, Width = 64, Height = 80, ImageWidth = 64, ImageHeight = 128, LayerID = 10 },
}
