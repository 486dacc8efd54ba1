float
ScrollLayers = {
  { Name = "garden_drift", Image = "rooms/garden/sky_clouds.png", Speed = { 0.02, 0 }, Duration = 60,
    Actions = { { Time = 12, Actions = "garden_gull" } }, EndActions = "clouds_gone" },
}
MinigameIndicators = {
  { Name = "dial_warmth", SpriteSet = "ind_cold, ind_warm, ind_hot", MaxDistance = 0.5,
    NearPulseRate = 4, FarPulseRate = 0.5, PulseSound = true },
}
Items = {
  { Name = "key", GlowFX = "float" },
  { Name = "study_door", GlowFX = "highlight", SelectedFX = "throb" },
  { Name = "hall_drawer", GlowFX = "postcat[_sel]" },
}
