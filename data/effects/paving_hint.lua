-- The terrace paving's second-round hint: sparks run once along the way
-- that lays every flag, from the bottom-left flag.
SFXGridData =
{
   Looping = 0,
}
SFXGrid =
{
   {
      ParticleSystem = "effects/fx_hint.p2d",
      Delay = 0.000000,
      Progress = 2.500000,
      Lines =
      {
         { From = { 0.312592, 0.750000 }, To = { 0.687408, 0.750000 }, },
         { From = { 0.687408, 0.750000 }, To = { 0.687408, 0.416667 }, },
         { From = { 0.687408, 0.416667 }, To = { 0.500000, 0.416667 }, },
         { From = { 0.500000, 0.416667 }, To = { 0.500000, 0.583333 }, },
         { From = { 0.500000, 0.583333 }, To = { 0.312592, 0.583333 }, },
         { From = { 0.312592, 0.583333 }, To = { 0.312592, 0.250000 }, },
         { From = { 0.312592, 0.250000 }, To = { 0.593704, 0.250000 }, },
      },
   },
}
