-- The mg_keeper_letter's scene, written by tools/imagegen with its pictures: layers front to
-- back, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "letter_line_3[text:smallfont]", X = 453, Y = 400, Width = 460, Height = 60, ImageWidth = 460, ImageHeight = 60, LayerID = 10 },
  { Name = "letter_line_2[text:smallfont]", X = 453, Y = 310, Width = 460, Height = 60, ImageWidth = 460, ImageHeight = 60, LayerID = 20 },
  { Name = "letter_line_1[text:smallfont]", X = 453, Y = 220, Width = 460, Height = 60, ImageWidth = 460, ImageHeight = 60, LayerID = 30 },
  { Name = "#letter_paper", Image = "mg_keeper_letter/paper.png", X = 383, Y = 124, Width = 600, Height = 520, ImageWidth = 1024, ImageHeight = 1024, LayerID = 40 },
}
