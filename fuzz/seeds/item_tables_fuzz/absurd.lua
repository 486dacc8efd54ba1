bobbing[8,1e10]
ScrollLayers = {
  { Name = "racing", Image = "clouds.png", Speed = { 1e9, -1e12 }, Duration = 3,
    Actions = { { Time = 1, Actions = "NOTE[one]" } }, EndActions = "NOTE[end]" },
  { Name = "broken", Image = "clouds.png", Speed = { 0/0, 1/0 } },
}
MinigameIndicators = {
  { Name = "frantic", SpriteSet = "a.png, b.png, c.png", ItemSet = "shell", MaxDistance = 0.4,
    NearPulseRate = 1e10, FarPulseRate = 1e10, FadeIn = true, ScaleIn = "min[0.5], max[1.5]" },
}
Items = {
  { Name = "candle", GlowFX = "bobbing[1e30,-1e20]", SelectedFX = "jiggle_click[1e38]" },
  { Name = "door", GlowFX = "throb", SelectedFX = "postcat[_sel]" },
}
