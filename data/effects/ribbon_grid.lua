-- Two ribbons of sparks that trace the lamp's outline when the workbench's
-- lamp is put together: one up its left side and over the top, one up its
-- right side, the second a little later. Played once as the workbench's end
-- effect ("graphfx[ribbon_grid|...]"); the particle-grid editor (F5) edits
-- it. Points are screen fractions.
SFXGridData = {
   Looping = 0,
   SpawnContinuousC = -1,
}
SFXGrid = {
   {
      ParticleSystem = "effects/hand_sparkle.p2d",
      Delay = 0.000000,
      Progress = 1.200000,
      Lines = {
         { From = { 0.420000, 0.700000 }, To = { 0.400000, 0.450000 }, },
         { From = { 0.400000, 0.450000 }, To = { 0.500000, 0.300000 }, },
      },
   },
   {
      ParticleSystem = "effects/hand_sparkle.p2d",
      Delay = 0.300000,
      Progress = 1.000000,
      Lines = {
         { From = { 0.580000, 0.700000 }, To = { 0.600000, 0.450000 }, },
         { From = { 0.600000, 0.450000 }, To = { 0.500000, 0.300000 }, },
      },
   },
}
