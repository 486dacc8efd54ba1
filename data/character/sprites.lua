-- The sprites of the game's characters and cutscenes: the keeper's four
-- mouth pictures, which his talking animation swaps as he speaks, a warm
-- glow fading out over two seconds, and the garden's butterflies flapping
-- in flight and slowly at rest.
Sprites = {
  { Name = "keeper_mouth1", ImageFile = "anim/keeper_mouth1.png", SpriteC = 1 },
  { Name = "keeper_mouth2", ImageFile = "anim/keeper_mouth2.png", SpriteC = 1 },
  { Name = "keeper_mouth3", ImageFile = "anim/keeper_mouth3.png", SpriteC = 1 },
  { Name = "keeper_mouth4", ImageFile = "anim/keeper_mouth4.png", SpriteC = 1 },
  { Name = "glow_fade", ImageFile = "effects/glow_fade.png", SpriteC = 8, GridU = 8, FrameTime = 4 },
  { Name = "butterfly_blue_fly", ImageFile = "anim/butterfly_blue_fly.png", SpriteC = 4, GridU = 4, FrameTime = 16 },
  { Name = "butterfly_blue_rest", ImageFile = "anim/butterfly_blue_rest.png", SpriteC = 2, GridU = 2, FrameTime = 2 },
  { Name = "butterfly_yellow_fly", ImageFile = "anim/butterfly_yellow_fly.png", SpriteC = 4, GridU = 4, FrameTime = 16 },
  { Name = "butterfly_yellow_rest", ImageFile = "anim/butterfly_yellow_rest.png", SpriteC = 2, GridU = 2, FrameTime = 2 },
  -- The earth a dig throws up (effect "dust_puff").
  { Name = "earth_puff", ImageFile = "effects/mist_1.png", SpriteC = 1 },
}
