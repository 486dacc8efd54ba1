-- Sparks rising from the study fire, a timed emitter ("P2DVFX") that the
-- study shows as a room layer and the particle editor edits in place
-- (":edit P2DVFX hearth_sparks"). Group offsets are screen fractions from
-- the system's centre, the top left corner of the room.
Part2D =
{
   {
      Image = "effects/spark.png",
      MaxC = 40,
      Additive = 1,
      LockRect = 1,
      LockSize = 0,
      FuzzyBirth = { 0.030000, 0.004000 },
      SizeFromMin = { 0.006000, 0.006000 },
      SizeFromMax = { 0.009000, 0.009000 },
      SizeToMin = { 0.002000, 0.002000 },
      SizeToMax = { 0.003000, 0.003000 },
      Lifespan = { 0.800000, 1.400000 },
      MinSpeed = { -0.015000, -0.140000 },
      MaxSpeed = { 0.015000, -0.080000 },
      Offset = { 0.725000, 0.600000 },
      StretchSpeed = 0.000000,
      MinSpeedMag = -1.000000,
      GenRate = 0.080000,
      IsSecondary = 0,
      TriggerIndex = -1,
      Color =
      {
         { 1.000000, 0.900000, 0.450000, 1.000000 },
         { 1.000000, 0.550000, 0.150000, 0.800000 },
         { 0.800000, 0.200000, 0.050000, 0.000000 },
      },
      Forces =
      {
         {
            Type = "linear",
            Force = { 0.000000, 0.020000 },
         },
      },
   },
}
VFXP2DEmitter = {
   Type = "continuous",
   GenTimeLim = 0.100000,
   GenMin = { 0.000000, 0.000000 },
   GenMax = { 0.000000, 0.000000 },
}
