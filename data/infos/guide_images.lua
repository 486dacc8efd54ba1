-- The strategy guide's pictures (sprites of ui_img/frontendsprites.lua; the
-- name is also the text key of the picture's title), each in the sets it
-- names. A page's thumbnails show its entry's set; the image popup steps
-- through a set.
GuideImages = {
  { Image = "guide_hall", Caption = "The hall: the rug and the study door", Sets = "cottage_views" },
  { Image = "guide_study", Caption = "The study: the bookshelf and the desk", Sets = "cottage_views; study_views" },
  { Image = "guide_garden", Caption = "The garden: the flower bed by the path", Sets = "cottage_views" },
}
