-- The mg_potting_bench's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#potting_bench_wall", Image = "mg_potting_bench/wall.png", X = 133, Y = 60, Width = 1100, Height = 600, ImageWidth = 2048, ImageHeight = 1024, LayerID = 130 },
  { Name = "bench_top", Image = "mg_potting_bench/bench.png", X = 383, Y = 440, Width = 600, Height = 120, ImageWidth = 1024, ImageHeight = 128, LayerID = 120 },
  { Name = "shelf_pot", Image = "mg_potting_bench/pot.png", X = 300, Y = 170, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 110 },
  { Name = "bench_pot", Image = "mg_potting_bench/pot.png", X = 430, Y = 370, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 100 },
  { Name = "shelf_soil", Image = "mg_potting_bench/soil.png", X = 420, Y = 170, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 90 },
  { Name = "bench_soil", Image = "mg_potting_bench/soil.png", X = 560, Y = 370, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 80 },
  { Name = "shelf_seed", Image = "mg_potting_bench/seed.png", X = 540, Y = 170, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 70 },
  { Name = "bench_seed", Image = "mg_potting_bench/seed.png", X = 690, Y = 370, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 60 },
  { Name = "shelf_water", Image = "mg_potting_bench/water.png", X = 660, Y = 170, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 50 },
  { Name = "bench_water", Image = "mg_potting_bench/water.png", X = 820, Y = 370, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "bench_potted", Image = "mg_potting_bench/potted.png", X = 635, Y = 330, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 30 },
  { Name = "bench_seeded", Image = "mg_potting_bench/seeded.png", X = 635, Y = 330, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 20 },
  { Name = "seedling", Image = "mg_potting_bench/seedling.png", X = 619, Y = 300, Width = 128, Height = 128, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
