Part2D = { { Image = "flake.png", MaxC = 2000000000, Lifespan = { 1, 1 }, GenRate = 1e-12 } }
System = { SrcWidth = 800, SrcHeight = 600 }
VFXP2DEmitter = { Type = "burst", GenTimeLim = 0, GenMin = { 0, 0 }, GenMax = { 0.1, 0.1 } }
