-- The water surfaces of the rooms: the picture under the waves, its tint
-- (0 to 1 a channel), how hard a click and an idle drop strike it, its grid
-- and how often idle drops fall (IntervalMin to IntervalMax seconds).
Water = {
  -- The garden pond under the frog's stone.
  {
    Name = "garden_pond",
    Surface = "garden/pond.png",
    ColorR = 0.75, ColorG = 0.85, ColorB = 0.9,
    WavePowerPressed = 120,
    WavePowerIdle = 12,
    Width = 60, Height = 40,
    IntervalMin = 0.5, IntervalMax = 1.5,
    RandomWave = true,
  },
  -- Any water without a record of its own.
  {
    Name = "old_style",
    Surface = "garden/pond.png",
    ColorR = 0.8, ColorG = 0.8, ColorB = 0.8,
  },
}
