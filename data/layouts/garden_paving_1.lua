-- The garden paving's slabs: four by four, two set already (blocks); the
-- player lays the rest in slides from a first slab of choice. The slabs lie
-- on layer 1, behind the arrows (layer 0) that stand on them.
FillgridInfo =
{
   Width = 4,
   Height = 4,
   Offset = { 0.312592, 0.166667 },
   Spacing = { 0.000000, 0.000000 },
   free = "rooms/mg_garden_paving/free.png",
   fill = "rooms/mg_garden_paving/fill.png",
   block = "rooms/mg_garden_paving/block.png",
   ArrowSprite = "rooms/mg_garden_paving/arrow.png",
   Items =
   {
      { State = "free", X = 0, Y = 0, Layer = 1, },
      { State = "free", X = 1, Y = 0, Layer = 1, },
      { State = "free", X = 2, Y = 0, Layer = 1, },
      { State = "free", X = 3, Y = 0, Layer = 1, },
      { State = "free", X = 0, Y = 1, Layer = 1, },
      { State = "block", X = 1, Y = 1, Layer = 1, },
      { State = "free", X = 2, Y = 1, Layer = 1, },
      { State = "free", X = 3, Y = 1, Layer = 1, },
      { State = "free", X = 0, Y = 2, Layer = 1, },
      { State = "free", X = 1, Y = 2, Layer = 1, },
      { State = "free", X = 2, Y = 2, Layer = 1, },
      { State = "block", X = 3, Y = 2, Layer = 1, },
      { State = "free", X = 0, Y = 3, Layer = 1, },
      { State = "free", X = 1, Y = 3, Layer = 1, },
      { State = "free", X = 2, Y = 3, Layer = 1, },
      { State = "free", X = 3, Y = 3, Layer = 1, },
   },
}
