-- The rooms kept dark but for the pointer's light and their lamps; each
-- table is named by its COMPLEX_LIGHT action.

-- The night garden: dark round the lit lantern carried, lit over the lamp
-- post's flame and the cottage window's glow as they show, and bright again
-- once the window burns.
garden_night = {
  LightImg = "decals/spr_glow_007.png",
  LightItem = "lit_lantern",
  LightCursor = "lantern",
  FadeOutTime = 2,
  KeywordDone = "garden_lit",
  Lights = {
    { Item = "post_flame", Image = "decals/spr_glow_007.png" },
    { Item = "cottage_glow", Image = "decals/spr_glow_007.png" },
  },
}
