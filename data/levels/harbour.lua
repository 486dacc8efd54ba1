-- The harbour cards' board as the tri-peaks editor saves it: the editor's
-- F9 and F10 start in this folder, and this copy is a board to load there.
-- The harbour's three peaks: in each, two cards on the table and one over
-- both. The grid is in half-card steps over the whole screen; the values
-- are dealt from the stock.
TableTop =
{
   Width = 41,
   Height = 15,
   Layers =
   {
      {
         LayerID = 0,
         Tiles =
         {
            { X = 6, Y = 5, Name = "card", Value = 1, },
            { X = 8, Y = 5, Name = "card", Value = 1, },
            { X = 19, Y = 5, Name = "card", Value = 1, },
            { X = 21, Y = 5, Name = "card", Value = 1, },
            { X = 32, Y = 5, Name = "card", Value = 1, },
            { X = 34, Y = 5, Name = "card", Value = 1, },
         },
      },
      {
         LayerID = 1,
         Tiles =
         {
            { X = 7, Y = 3, Name = "card", Value = 1, },
            { X = 20, Y = 3, Name = "card", Value = 1, },
            { X = 33, Y = 3, Name = "card", Value = 1, },
         },
      },
   },
}
