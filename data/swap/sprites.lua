-- The sprite sets the link-swap editor's sprite brushes offer, one per
-- tile picture: the pump house's line, turn, T-cross, cross, block, inlet
-- and outlet, and its two custom tiles (a valve wheel and a gauge). The
-- pictures themselves are registered by rooms/sprites.lua.
Sprites = {
  { Name = "pipe_line" },
  { Name = "pipe_turn" },
  { Name = "pipe_tcross" },
  { Name = "pipe_cross" },
  { Name = "pipe_block" },
  { Name = "pipe_start" },
  { Name = "pipe_stop" },
  { Name = "pipe_custom1" },
  { Name = "pipe_custom2" },
}
