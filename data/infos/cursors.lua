-- The game's own cursors beside the framework's eight: a name the game
-- asks for, the cursor picture it shows, and the system cursor that stands
-- in for it when the player chose the system cursor.
Cursors = {
  { Name = "talk", Cursor = "cursor_12", System = "normal" },
  { Name = "take", Cursor = "cursor_04", System = "hand" },
}
