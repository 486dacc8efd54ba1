-- The mg_bench_dominoes's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#bench_dominoes_board", Image = "mg_bench_dominoes/board.png", X = 303, Y = 120, Width = 760, Height = 480, ImageWidth = 1024, ImageHeight = 512, LayerID = 30 },
  { Name = "domino_fixed_a", Image = "mg_bench_dominoes/domino_6_1.png", X = 363, Y = 300, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 20 },
  { Name = "domino_fixed_b", Image = "mg_bench_dominoes/domino_1_3.png", X = 491, Y = 300, Width = 128, Height = 64, ImageWidth = 128, ImageHeight = 64, LayerID = 10 },
}
