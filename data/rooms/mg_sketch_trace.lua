-- The mg_sketch_trace's scene, written by tools/imagegen with its pictures:
-- the sketchbook's two pages to trace, one shown at a time.
Info = { Width = 1366, Height = 768 }

Layers = {
  { Name = "sketch_page_hill", Image = "mg_sketch_trace/page_hill.png", X = 427, Y = 192, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 10 },
  { Name = "sketch_page_sun", Image = "mg_sketch_trace/page_sun.png", X = 427, Y = 192, Width = 512, Height = 384, ImageWidth = 512, ImageHeight = 512, LayerID = 20 },
}
