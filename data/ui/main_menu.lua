-- The main menu's background: the scene the loading frame also shows, over
-- a sky that stands in for the loading frame's own colour.
dofile("backgrounds/main_menu.lua")
local back = BGScene.Background
for i = #back, 1, -1 do back[i + 1] = back[i] end
back[1] = {
  Type = "decal",
  Pos = { 0, 0 },
  Size = { 1, 1 },
  Dir = { 0, 0 },
  Sort = -10,
  Rotation = 0,
  ID = "sky",
  SpriteImg = "backgrounds/sky.png",
  Additive = 0,
  Alpha = 1,
}
-- The menu's weather: a night breeze, snow falling behind the ground and a
-- plume of smoke rising from beyond it on the right; the breeze carries
-- both.
local weather = {
  { Type = "VFXUniEnv", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -9, ID = "breeze", Set = "menu_breeze" },
  {
    Type = "VFXSnow", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -1.5, ID = "snow",
    Speed = 0.12, Wind = { 0.05, 0 },
    Layers = {
      { Image = "effects/spark.png", Count = 70, SizeRange = { 0.3, 0.5 } },
      { Image = "effects/spark.png", Count = 35, SizeRange = { 0.6, 1.0 } },
    },
  },
  {
    Type = "VFXSmoke", Pos = { 0.86, 0.84 }, Size = { 0.04, 0.03 }, Sort = -1.2, ID = "smoke",
    Image = "mist", Interval = 1.0, Changes = 4, Variants = 4, Area = { 0.03, 0.01 },
    Alpha = 0.8, Rise = 0.06, Scale = 2.0, Spin = 20, ChangeTime = { 1.2, 2.0 },
    WindFactor = 0.3, StartTime = 8,
  },
}
for i = 1, #weather do back[#back + 1] = weather[i] end
