-- The sprites the fill-grid editor's sprite brushes offer: the garden
-- paving's slabs. The pictures themselves are registered by
-- rooms/sprites.lua.
Sprites = {
  { Name = "paving_slab_free" },
  { Name = "paving_slab_fill" },
  { Name = "paving_slab_block" },
  { Name = "paving_slab_arrow" },
}
