-- The terrace paving's first round: four by four flags, two squares planted
-- (blocks). The flags lie on layer 1, behind the arrows (layer 0).
FillgridInfo =
{
   OrigSprite = "rooms/mg_paving_fill/free.png",
   FillSprite = "rooms/mg_paving_fill/fill.png",
   BlockSprite = "rooms/mg_paving_fill/block.png",
   ArrowSprite = "rooms/mg_paving_fill/arrow.png",
   Offset = { 0.312592, 0.166667 },
   Spacing = { 0.000000, 0.000000 },
   Items =
   {
      { State = "free", X = 0, Y = 0, Layer = 1, },
      { State = "free", X = 1, Y = 0, Layer = 1, },
      { State = "free", X = 2, Y = 0, Layer = 1, },
      { State = "free", X = 3, Y = 0, Layer = 1, },
      { State = "block", X = 0, Y = 1, Layer = 1, },
      { State = "free", X = 1, Y = 1, Layer = 1, },
      { State = "free", X = 2, Y = 1, Layer = 1, },
      { State = "free", X = 3, Y = 1, Layer = 1, },
      { State = "free", X = 0, Y = 2, Layer = 1, },
      { State = "free", X = 1, Y = 2, Layer = 1, },
      { State = "block", X = 2, Y = 2, Layer = 1, },
      { State = "free", X = 3, Y = 2, Layer = 1, },
      { State = "free", X = 0, Y = 3, Layer = 1, },
      { State = "free", X = 1, Y = 3, Layer = 1, },
      { State = "free", X = 2, Y = 3, Layer = 1, },
      { State = "free", X = 3, Y = 3, Layer = 1, },
   },
}
