-- The particle pictures the particle editors offer in their sprite picker,
-- in the sprite files' own form: each record names a sprite and its
-- picture. The picker lists a name only once the sprite registry knows it
-- and its picture loads.
Sprites = {
  { Name = "effects/banner", ImageFile = "effects/banner.png", SpriteC = 1 },
  { Name = "effects/drop", ImageFile = "effects/drop.png", SpriteC = 1 },
  { Name = "effects/glow_fade", ImageFile = "effects/glow_fade.png", SpriteC = 1 },
  { Name = "effects/lightning", ImageFile = "effects/lightning.png", SpriteC = 1 },
  { Name = "effects/mist_1", ImageFile = "effects/mist_1.png", SpriteC = 1 },
  { Name = "effects/mist_2", ImageFile = "effects/mist_2.png", SpriteC = 1 },
  { Name = "effects/mist_3", ImageFile = "effects/mist_3.png", SpriteC = 1 },
  { Name = "effects/mist_4", ImageFile = "effects/mist_4.png", SpriteC = 1 },
  { Name = "effects/spark", ImageFile = "effects/spark.png", SpriteC = 1 },
  { Name = "effects/splash", ImageFile = "effects/splash.png", SpriteC = 1 },
  -- the snow editor's flake for new layers: the soft white dot
  { Name = "spr_snow_001", ImageFile = "effects/spark.png", SpriteC = 1 },
}
