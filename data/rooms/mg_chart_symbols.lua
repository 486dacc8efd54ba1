-- The mg_chart_symbols's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#chart_sheet", Image = "mg_chart_symbols/sheet.png", X = 383, Y = 84, Width = 600, Height = 600, ImageWidth = 1024, ImageHeight = 1024, LayerID = 250 },
  { Name = "chart_tile_00", Image = "mg_chart_symbols/fixed_anchor.png", X = 443, Y = 144, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 240 },
  { Name = "chart_tile_01", Image = "mg_chart_symbols/sym_ship.png", X = 563, Y = 144, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 230 },
  { Name = "chart_tile_02", Image = "mg_chart_symbols/sym_star.png", X = 683, Y = 144, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 220 },
  { Name = "chart_tile_03", Image = "mg_chart_symbols/sym_fish.png", X = 803, Y = 144, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 210 },
  { Name = "chart_tile_10", Image = "mg_chart_symbols/sym_ship.png", X = 443, Y = 264, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 200 },
  { Name = "chart_tile_11", Image = "mg_chart_symbols/sym_star.png", X = 563, Y = 264, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 190 },
  { Name = "chart_tile_12", Image = "mg_chart_symbols/fixed_fish.png", X = 683, Y = 264, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 180 },
  { Name = "chart_tile_13", Image = "mg_chart_symbols/sym_anchor.png", X = 803, Y = 264, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 170 },
  { Name = "chart_tile_20", Image = "mg_chart_symbols/sym_star.png", X = 443, Y = 384, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 160 },
  { Name = "chart_tile_21", Image = "mg_chart_symbols/fixed_fish.png", X = 563, Y = 384, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 150 },
  { Name = "chart_tile_22", Image = "mg_chart_symbols/sym_anchor.png", X = 683, Y = 384, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 140 },
  { Name = "chart_tile_23", Image = "mg_chart_symbols/sym_ship.png", X = 803, Y = 384, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 130 },
  { Name = "chart_tile_30", Image = "mg_chart_symbols/sym_fish.png", X = 443, Y = 504, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 120 },
  { Name = "chart_tile_31", Image = "mg_chart_symbols/sym_anchor.png", X = 563, Y = 504, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 110 },
  { Name = "chart_tile_32", Image = "mg_chart_symbols/sym_ship.png", X = 683, Y = 504, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 100 },
  { Name = "chart_tile_33", Image = "mg_chart_symbols/fixed_star.png", X = 803, Y = 504, Width = 120, Height = 120, ImageWidth = 128, ImageHeight = 128, LayerID = 90 },
  { Name = "chart_row_mark_0", Image = "mg_chart_symbols/line_mark.png", X = 933, Y = 184, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 80 },
  { Name = "chart_col_mark_0", Image = "mg_chart_symbols/line_mark.png", X = 483, Y = 634, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 70 },
  { Name = "chart_row_mark_1", Image = "mg_chart_symbols/line_mark.png", X = 933, Y = 304, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 60 },
  { Name = "chart_col_mark_1", Image = "mg_chart_symbols/line_mark.png", X = 603, Y = 634, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 50 },
  { Name = "chart_row_mark_2", Image = "mg_chart_symbols/line_mark.png", X = 933, Y = 424, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "chart_col_mark_2", Image = "mg_chart_symbols/line_mark.png", X = 723, Y = 634, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "chart_row_mark_3", Image = "mg_chart_symbols/line_mark.png", X = 933, Y = 544, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "chart_col_mark_3", Image = "mg_chart_symbols/line_mark.png", X = 843, Y = 634, Width = 40, Height = 40, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
}
