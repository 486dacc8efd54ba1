-- The water surfaces of the rooms: the picture under the waves, its tint
-- (0 to 1 a channel), how hard a click and an idle drop strike it, its grid
-- and how often idle drops fall (IntervalMin to IntervalMax seconds).
Water = {
  -- The garden pond under the frog's stone.
  {
    Name = "garden_pond",
    Surface = "garden/pond.png",
    -- Untinted: the surface is drawn over the whole garden, and only its
    -- ripples show it; they start only on the pond, where its layer lies.
    ColorR = 1.0, ColorG = 1.0, ColorB = 1.0,
    WavePowerPressed = 24,
    WavePowerIdle = 6,
    Width = 60, Height = 40,
    -- Still until touched: only the player's presses ripple it.
    IntervalMin = 0.5, IntervalMax = 1.5,
    RandomWave = false,
  },
  -- Any water without a record of its own.
  {
    Name = "old_style",
    Surface = "garden/pond.png",
    ColorR = 0.8, ColorG = 0.8, ColorB = 0.8,
  },
}
