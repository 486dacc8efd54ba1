BGScene =
{
   Info = { Min = { 0, 0 }, Max = { 1, 1 }, OrigWidth = 640, OrigHeight = 480 },
   Background =
   {
      { Type = "VFXUniEnv", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -9, ID = "breeze", Set = "menu_breeze" },
      { Type = "VFXSnow", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -1.5, ID = "snow", Speed = 0.12, Wind = { 0.05, 0 },
        Layers = { { Image = "spark.png", Count = 2147483647, SizeRange = { 0.3, 0.5 } },
                   { Image = "spark.png", Count = 35, SizeRange = { 0.6, 1.0 } } } },
      { Type = "VFXSmoke", Pos = { 0.86, 0.84 }, Size = { 0.04, 0.03 }, Sort = -1.2, ID = "smoke", Image = "mist",
        Interval = 1.0, Changes = 4, Variants = 4, Area = { 0.03, 0.01 }, Alpha = 0.8, Rise = 0.06, Scale = 2.0,
        Spin = 20, ChangeTime = { 1.2, 2.0 }, WindFactor = 0.3, StartTime = 8 },
      { Type = "VFXDrop", Pos = { 0.18, 0.04 }, Size = { 0.08, 0.43 }, Sort = -0.1, ID = "window_drops",
        VFXName = "rain on glass", From = { 0.22, 0.05 }, To = { 0.22, 0.46 }, Acceleration = 0.15,
        Frequency = 0.00001, RandomDelay = 0.3, WiggleZone = { 0.03, 0 } },
      { Type = "partsys", Pos = { 0.49, 0.29 }, Size = { 0.01, 0.02 }, Sort = -0.25, ID = "sparks",
        PartSys = "sparkle.p2d", StartTime = 300 },
   },
}
