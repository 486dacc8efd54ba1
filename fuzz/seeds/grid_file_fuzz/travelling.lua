SFXGridData =
{
   Looping = 0,
   SpawnContinuousC = -1,
}
SFXGrid =
{
   {
      ParticleSystem = "trail.p2d",
      Delay = 0.250000,
      Progress = 1.500000,
      Lines =
      {
         {
            From = { 0.200000, 0.800000 },
            To = { 0.800000, 0.800000 },
         },
      },
   },
   {
      ParticleSystem = "trail.p2d",
      Delay = 0.000000,
      Progress = 0.500000,
      Lines =
      {
         {
            From = { 0.500000, 0.100000 },
            To = { 0.500000, 0.900000 },
         },
      },
   },
}
