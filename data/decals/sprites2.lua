-- The decals the background editor's decal brush offers in its sprite
-- picker, in the sprite files' own form: each record names a sprite and
-- its picture. The picker lists a name only once the sprite registry knows
-- it and its picture loads.
Sprites = {
  { Name = "decals/spr_glow_007", ImageFile = "decals/spr_glow_007.png", SpriteC = 1 },
}
