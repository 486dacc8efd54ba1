-- The sprites the picross editor's sprite brushes offer: the fence panel's
-- painted, bare and blocked boards. The pictures themselves are registered
-- by rooms/sprites.lua.
Sprites = {
  { Name = "fence_board_fill" },
  { Name = "fence_board_free" },
  { Name = "fence_board_block" },
}
