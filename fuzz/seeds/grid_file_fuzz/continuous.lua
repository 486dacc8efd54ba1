SFXGridData =
{
   Looping = 1,
   SpawnContinuousC = 2147483647,
}
SFXGrid =
{
   {
      ParticleSystem = "trail.p2d",
      Delay = 0.000000,
      Progress = 2.000000,
      Lines =
      {
         {
            From = { 0.100000, 0.500000 },
            To = { 0.500000, 0.200000 },
         },
         {
            From = { 0.500000, 0.200000 },
            To = { 0.900000, 0.500000 },
         },
      },
   },
}
