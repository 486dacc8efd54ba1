-- The game's cursors drawn by the renderer: each picture of this folder is
-- a cursor of its file's name, drawn with its tip at the offset.
Cursors = {
  { Name = "cursor_01", Image = "cursors/cursor_01.png" },
  { Name = "cursor_02", Image = "cursors/cursor_02.png" },
  { Name = "cursor_03", Image = "cursors/cursor_03.png" },
  { Name = "cursor_04", Image = "cursors/cursor_04.png" },
  { Name = "cursor_05", Image = "cursors/cursor_05.png" },
  { Name = "cursor_06", Image = "cursors/cursor_06.png" },
  { Name = "cursor_07", Image = "cursors/cursor_07.png" },
  { Name = "cursor_12", Image = "cursors/cursor_12.png" },
}
-- Pictures, not the system's cursor files, are what this folder holds.
Settings = { ForceCursors = true }
