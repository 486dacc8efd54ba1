-- A particle cutscene of two groups about the centre of the screen: embers
-- bursting from a point that sweeps left to right and then rises, their
-- colour running from gold to a fading red, and a band of blue mist that
-- widens beneath them. Group positions are relative to the screen's centre;
-- frames run at 30 a second (2 s in all).
ParticleCutscene = {
  Settings = { Looping = 0 },
  Particles = {
    { Name = "embers", MaxC = 150, Lifespan = { 0.8, 1.4 }, IsAdditive = 1, Rotating = 1,
      Source = { Type = "burst_sphere" },
      Timeline = {
        { Name = "Pos", Values = {
          { Frame = 0, Value = { -0.3, 0.1 }, Easing = "sine[inout]" },
          { Frame = 40, Value = { 0.3, 0.1 } },
          { Frame = 60, Value = { 0.0, -0.15 } } } },
        { Name = "Texture", Values = { { Frame = 0, Value = "effects/spark.png" } } },
        { Name = "Size", Values = { { Frame = 0, Value = { 0.02, 0.02 } } } },
        { Name = "ColorStart", Values = { { Frame = 0, Value = { 1, 0.85, 0.3, 1 } } } },
        { Name = "ColorMid", Values = { { Frame = 0, Value = { 1, 0.45, 0.1, 0.8 } } } },
        { Name = "ColorEnd", Values = { { Frame = 0, Value = { 0.6, 0.1, 0.05, 0 } } } },
        { Name = "PartSize", Values = { { Frame = 0, Value = { 2.0, 0.6 } } } },
        { Name = "Gravity", Values = { { Frame = 0, Value = { 0.0, -0.05 } } } },
        { Name = "Direction", Values = { { Frame = 0, Value = 0 } } },
        { Name = "InitialForce", Values = { { Frame = 0, Value = 0.15 }, { Frame = 60, Value = 0.25 } } },
        { Name = "DirRandom", Values = { { Frame = 0, Value = 40 } } },
      } },
    { Name = "mist", MaxC = 30, Lifespan = { 1.5, 2.5 }, UniformSize = 0, Rotating = 1,
      Source = { Type = "sphere" },
      Timeline = {
        { Name = "Pos", Values = { { Frame = 0, Value = { 0.0, 0.22 } } } },
        { Name = "Texture", Values = { { Frame = 0, Value = "effects/mist_1.png" } } },
        { Name = "Size", Values = { { Frame = 0, Value = { 0.3, 0.04 } }, { Frame = 60, Value = { 0.45, 0.08 } } } },
        { Name = "ColorStart", Values = { { Frame = 0, Value = { 0.6, 0.7, 1, 0 } } } },
        { Name = "ColorMid", Values = { { Frame = 0, Value = { 0.7, 0.8, 1, 0.9 } } } },
        { Name = "ColorEnd", Values = { { Frame = 0, Value = { 0.6, 0.7, 1, 0 } } } },
        { Name = "PartSize", Values = { { Frame = 0, Value = { 2.0, 3.0 } } } },
        { Name = "Direction", Values = { { Frame = 0, Value = 0 } } },
        { Name = "InitialForce", Values = { { Frame = 0, Value = 0.03 } } },
        { Name = "DirRandom", Values = { { Frame = 0, Value = 30 } } },
      } },
  },
}
