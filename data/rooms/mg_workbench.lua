-- The mg_workbench's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "bench_lantern", Image = "mg_workbench/lantern.png", X = 313, Y = 330, Width = 110, Height = 180, ImageWidth = 128, ImageHeight = 256, LayerID = 10 },
  { Name = "bench_oil_flask", Image = "mg_workbench/oil_flask.png", X = 643, Y = 360, Width = 90, Height = 150, ImageWidth = 128, ImageHeight = 256, LayerID = 20 },
  { Name = "bench_wick", Image = "mg_workbench/wick.png", X = 853, Y = 450, Width = 110, Height = 60, ImageWidth = 128, ImageHeight = 64, LayerID = 30 },
  { Name = "bench_hammer", Image = "mg_workbench/hammer.png", X = 463, Y = 430, Width = 150, Height = 70, ImageWidth = 256, ImageHeight = 128, LayerID = 40 },
  { Name = "bench_candle", Image = "mg_workbench/candle.png", X = 763, Y = 400, Width = 60, Height = 100, ImageWidth = 64, ImageHeight = 128, LayerID = 50 },
  { Name = "bench_rag", Image = "mg_workbench/rag.png", X = 1003, Y = 440, Width = 130, Height = 70, ImageWidth = 256, ImageHeight = 128, LayerID = 60 },
  { Name = "#bench_top", Image = "mg_workbench/bench.png", X = 283, Y = 505, Width = 1000, Height = 90, ImageWidth = 1024, ImageHeight = 128, LayerID = 70 },
  { Name = "#bench_backdrop", Image = "mg_workbench/backdrop.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 2048, ImageHeight = 1024, LayerID = 80 },
}
