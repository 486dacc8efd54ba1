-- Snow over the garden's night sky ("SnowVFX"): two layers of the soft
-- flake, the farther small and grey, the nearer large and white, blown by
-- a light wind from the sea. The snow editor edits it in place
-- (":edit SnowVFX garden_snow").
SnowVFX = {
  Speed = 0.6,
  PreInit = 1,
  WindDir = { 0.12, 0.02 },
  WindRand = 0.2,
  WindBaseForce = 0.06,
  Layers = {
    { Max = 60, Texture = "spr_snow_001", Distance = { 0.3, 0.5 } },
    { Max = 30, Texture = "spr_snow_001", Distance = { 0.7, 1.0 } },
  },
}
