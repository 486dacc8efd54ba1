-- The mg_harbour_cards's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#cards_table", Image = "mg_harbour_cards/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 10 },
}
