-- A well of six columns and eight rows for the match wells to stand on: a
-- heap of coloured blocks on the bottom rows, one two-by-two block, and a
-- gem laid behind the blocks. The block kinds ("normal") are the match
-- wells' own; each draws the picture of its kind and colour.
Blocks =
{
   { Type = "normal", Color = "red", X = 0, Y = 7, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 0, Y = 6, Width = 1, Height = 1, },
   { Type = "normal", Color = "green", X = 1, Y = 7, Width = 1, Height = 1, },
   { Type = "normal", Color = "red", X = 2, Y = 6, Width = 2, Height = 2, },
   { Type = "normal", Color = "yellow", X = 4, Y = 7, Width = 1, Height = 1, },
   { Type = "normal", Color = "blue", X = 5, Y = 7, Width = 1, Height = 1, },
   { Type = "normal", Color = "any", X = 5, Y = 6, Width = 1, Height = 1, },
}
Decorations =
{
   { Image = "images/puzzle/gem.png", X = 2, Y = 2, OffsetX = 0.010000, OffsetY = 0.000000, Layer = 1, Rotation = 0, },
}
Info =
{
   Background = "images/puzzle/backdrop.png",
   Effect = "none",
}
