BGScene =
{
   Info =
   {
      BackgroundImg = "",
      Min = { 0.000000, 0.000000 },
      Max = { 1.000000, 1.000000 },
      Width = 0,
      Height = 0,
      TileSize = { 0.374817, 0.666667 },
      OrigWidth = 1366,
      OrigHeight = 768,
   },
   Background =
   {
      {
         Type = "decal",
         Pos = { 0.680820, 0.484375 },
         Size = { 0.146413, 0.174479 },
         Dir = { 0.000000, 0.000000 },
         Sort = -1.000000,
         Rotation = 0.000000,
         ID = "surround",
         SpriteImg = "rooms/study/fireplace.png",
         Additive = 0,
         Alpha = 1.000000,
      },
      {
         Type = "glowdecal",
         Pos = { 0.702782, 0.533854 },
         Size = { 0.102489, 0.130208 },
         Dir = { 0.000000, 0.000000 },
         Sort = -0.500000,
         Rotation = 0.000000,
         ID = "embers",
         SpriteImg = "backgrounds/glow.png",
         Additive = 1,
         Alpha = 1.000000,
      },
      {
         Type = "partsys",
         Pos = { 0.724744, 0.622396 },
         Size = { 0.058565, 0.013021 },
         Dir = { 0.000000, 0.000000 },
         Sort = -0.300000,
         Rotation = 0.000000,
         ID = "flames",
         PartSys = "effects/hearth_fire.p2d",
         StartTime = 1.000000,
      },
   },
   Paths =
   {
   },
}
