-- The magnifier's lens over the desk: the third seashell shows only in it.
Zoom = {
  {
    Name = "desk_zoom",
    Image = "lens_frame",
    Mask = "lens_mask",
    Scale = { 2.5, 2.5 },
    Distortion = 0.1,
    HiddenItems = "seashell_003",
  },
}
