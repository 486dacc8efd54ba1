-- The terrace paving's second round: five by four flags, three squares
-- planted; its hint traces the way through the flags.
FillgridInfo =
{
   OrigSprite = "rooms/mg_paving_fill/free.png",
   FillSprite = "rooms/mg_paving_fill/fill.png",
   BlockSprite = "rooms/mg_paving_fill/block.png",
   ArrowSprite = "rooms/mg_paving_fill/arrow.png",
   Offset = { 0.265739, 0.166667 },
   Spacing = { 0.000000, 0.000000 },
   HintPartGrid = "effects/paving_hint.lua",
   Items =
   {
      { State = "free", X = 0, Y = 0, Layer = 1, },
      { State = "free", X = 1, Y = 0, Layer = 1, },
      { State = "free", X = 2, Y = 0, Layer = 1, },
      { State = "free", X = 3, Y = 0, Layer = 1, },
      { State = "block", X = 4, Y = 0, Layer = 1, },
      { State = "free", X = 0, Y = 1, Layer = 1, },
      { State = "block", X = 1, Y = 1, Layer = 1, },
      { State = "free", X = 2, Y = 1, Layer = 1, },
      { State = "free", X = 3, Y = 1, Layer = 1, },
      { State = "free", X = 4, Y = 1, Layer = 1, },
      { State = "free", X = 0, Y = 2, Layer = 1, },
      { State = "free", X = 1, Y = 2, Layer = 1, },
      { State = "free", X = 2, Y = 2, Layer = 1, },
      { State = "block", X = 3, Y = 2, Layer = 1, },
      { State = "free", X = 4, Y = 2, Layer = 1, },
      { State = "free", X = 0, Y = 3, Layer = 1, },
      { State = "free", X = 1, Y = 3, Layer = 1, },
      { State = "free", X = 2, Y = 3, Layer = 1, },
      { State = "free", X = 3, Y = 3, Layer = 1, },
      { State = "free", X = 4, Y = 3, Layer = 1, },
   },
}
