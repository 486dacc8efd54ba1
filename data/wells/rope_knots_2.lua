-- The coiled rope's match-path well, second round: two knots of level 1 and one of level 2.
-- The sample game's own: the blocks by cell, then the tiles
-- under them (ID is the tile's level).
Blocks =
{
   { Type = "normal", Color = "yellow", X = 0, Y = 0, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 1, Y = 0, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 2, Y = 0, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 3, Y = 0, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 4, Y = 0, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 5, Y = 0, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 0, Y = 1, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 1, Y = 1, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 2, Y = 1, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 3, Y = 1, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 4, Y = 1, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 5, Y = 1, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 0, Y = 2, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 1, Y = 2, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 2, Y = 2, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 3, Y = 2, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 4, Y = 2, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 5, Y = 2, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 0, Y = 3, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 1, Y = 3, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 2, Y = 3, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 3, Y = 3, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 4, Y = 3, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 5, Y = 3, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 0, Y = 4, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 1, Y = 4, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 2, Y = 4, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 3, Y = 4, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 4, Y = 4, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 5, Y = 4, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 0, Y = 5, Width = 1, Height = 1, },
   { Type = "normal", Color = "yellow", X = 1, Y = 5, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 2, Y = 5, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 3, Y = 5, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 4, Y = 5, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 5, Y = 5, Width = 1, Height = 1, },
}
Tiles =
{
   { x = 2, y = 5, ID = 1, },
   { x = 3, y = 4, ID = 2, },
   { x = 0, y = 5, ID = 1, },
}
