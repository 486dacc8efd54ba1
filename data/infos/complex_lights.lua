-- The rooms kept dark but for the pointer's light and their lamps; each
-- table is named by its COMPLEX_LIGHT action.

-- The night garden: dark round the lit lantern carried, lit over the lamp
-- post's flame and the cottage window's glow as they show, and a dusk (the
-- garden's lit night) once the window burns. The lamp post and the window
-- glimmer faintly in the dark, so the player sees what can be lit.
garden_night = {
  LightImg = "decals/lantern_light.png",
  LightItem = "lit_lantern",
  LightCursor = "lantern",
  FadeOutTime = 2,
  KeywordDone = "garden_lit",
  Lights = {
    { Item = "post_flame", Image = "decals/spr_glow_007.png" },
    { Item = "cottage_glow", Image = "decals/spr_glow_007.png" },
    { Item = "lamp_post", Image = "decals/spr_glow_007.png" },
    { Item = "cottage_window", Image = "decals/spr_glow_007.png" },
  },
}
