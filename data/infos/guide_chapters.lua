-- The strategy guide's contents: one button per chapter, in this order. The
-- name is also the text key of the button's label; the picture is a sprite of
-- ui_img/frontendsprites.lua.
GuideChapters = {
  { Name = "cottage", Image = "guide_hall" },
  { Name = "night", Image = "guide_night" },
}
