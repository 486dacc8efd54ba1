-- The game's own cursors beside the framework's eight: a name the game
-- asks for, the cursor picture it shows, and the system cursor that stands
-- in for it when the player chose the system cursor. The combinations name
-- theirs: "cursor_use" shows while something at hand would work on the
-- object under the pointer (the lock sign of the hand).
Cursors = {
  { Name = "talk", Cursor = "cursor_12", System = "normal" },
  { Name = "take", Cursor = "cursor_04", System = "hand" },
  { Name = "cursor_use", Cursor = "cursor_04", System = "hand" },
  -- Held while the night garden's lamps are lit: the pointer carries the
  -- lantern's light.
  { Name = "lantern", Cursor = "cursor_07", System = "normal" },
  -- Shown while a scene the player only watches plays.
  { Name = "noninteract", Cursor = "cursor_01", System = "normal" },
}
