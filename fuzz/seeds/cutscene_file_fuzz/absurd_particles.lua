ParticleCutscene = {
  Settings = { Looping = 1 },
  Particles = {
    { Name = "embers", MaxC = 2000000000, Lifespan = { 0.8, 1.4 }, IsAdditive = 1, Rotating = 1,
      Source = { Type = "burst_sphere" },
      Timeline = {
        { Name = "Pos", Values = { { Frame = 0, Value = { -0.3, 0.1 } }, { Frame = 2147483647, Value = { 0.3, 0.1 } } } },
        { Name = "InitialForce", Values = { { Frame = 0, Value = 0.15 } } },
      } },
    { Name = "mist", MaxC = 5000, Lifespan = { 1.5, 2.5 }, Source = { Type = "sphere" } },
  },
}
