-- The sprites of the game's characters and cutscenes: the keeper's four
-- mouth pictures, which his talking animation swaps as he speaks, and a
-- warm glow fading out over two seconds.
Sprites = {
  { Name = "keeper_mouth1", ImageFile = "anim/keeper_mouth1.png", SpriteC = 1 },
  { Name = "keeper_mouth2", ImageFile = "anim/keeper_mouth2.png", SpriteC = 1 },
  { Name = "keeper_mouth3", ImageFile = "anim/keeper_mouth3.png", SpriteC = 1 },
  { Name = "keeper_mouth4", ImageFile = "anim/keeper_mouth4.png", SpriteC = 1 },
  { Name = "glow_fade", ImageFile = "effects/glow_fade.png", SpriteC = 8, GridU = 8, FrameTime = 4 },
}
