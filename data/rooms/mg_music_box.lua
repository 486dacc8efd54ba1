-- The mg_music_box's scene, written by tools/imagegen with its pictures: layers back to
-- front, the back ones on the higher LayerID.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "#music_box_case", Image = "mg_music_box/case.png", X = 323, Y = 124, Width = 720, Height = 480, ImageWidth = 1024, ImageHeight = 512, LayerID = 110 },
  { Name = "music_box_line_g", Image = "mg_music_box/line_g.png", X = 403, Y = 190, Width = 560, Height = 32, ImageWidth = 1024, ImageHeight = 32, LayerID = 100 },
  { Name = "music_box_line_f", Image = "mg_music_box/line_f.png", X = 403, Y = 250, Width = 560, Height = 32, ImageWidth = 1024, ImageHeight = 32, LayerID = 90 },
  { Name = "music_box_line_e", Image = "mg_music_box/line_e.png", X = 403, Y = 310, Width = 560, Height = 32, ImageWidth = 1024, ImageHeight = 32, LayerID = 80 },
  { Name = "music_box_line_d", Image = "mg_music_box/line_d.png", X = 403, Y = 370, Width = 560, Height = 32, ImageWidth = 1024, ImageHeight = 32, LayerID = 70 },
  { Name = "music_box_line_c", Image = "mg_music_box/line_c.png", X = 403, Y = 430, Width = 560, Height = 32, ImageWidth = 1024, ImageHeight = 32, LayerID = 60 },
  { Name = "music_box_note1", Image = "mg_music_box/note.png", X = 500, Y = 300, Width = 48, Height = 48, ImageWidth = 64, ImageHeight = 64, LayerID = 50 },
  { Name = "music_box_note2", Image = "mg_music_box/note.png", X = 610, Y = 300, Width = 48, Height = 48, ImageWidth = 64, ImageHeight = 64, LayerID = 40 },
  { Name = "music_box_note3", Image = "mg_music_box/note.png", X = 720, Y = 300, Width = 48, Height = 48, ImageWidth = 64, ImageHeight = 64, LayerID = 30 },
  { Name = "music_box_note4", Image = "mg_music_box/note.png", X = 830, Y = 300, Width = 48, Height = 48, ImageWidth = 64, ImageHeight = 64, LayerID = 20 },
  { Name = "music_box_crank", Image = "mg_music_box/crank.png", X = 930, Y = 490, Width = 96, Height = 96, ImageWidth = 128, ImageHeight = 128, LayerID = 10 },
}
