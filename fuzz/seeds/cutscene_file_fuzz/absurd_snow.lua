SnowVFX = {
  Speed = 0.5, PreInit = true, WindDir = { 0.3, 0.4 }, WindRand = 0.25, WindBaseForce = 0.2,
  Layers = {
    { Max = 2000000000, Texture = "flake.png", Distance = { 0.4, 0.9 } },
    { Max = 6000, Texture = "flake.png" },
    { Texture = "flake.png" },
  },
}
