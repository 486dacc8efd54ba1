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
