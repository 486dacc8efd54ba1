-- A small card table: three cards on the table and two half over them,
-- each upper card covering two below, and a gem over the tiles. The tile
-- kind ("card") and the values are the card table's own.
TableTop =
{
   Width = 12,
   Height = 8,
   Background = "images/puzzle/backdrop.png",
   Layers =
   {
      {
         LayerID = 0,
         Tiles =
         {
            { X = 2, Y = 2, Name = "card", Value = 1, },
            { X = 4, Y = 2, Name = "card", Value = 7, },
            { X = 6, Y = 2, Name = "card", Value = 12, },
         },
      },
      {
         LayerID = 1,
         Tiles =
         {
            { X = 3, Y = 3, Name = "card", Value = 4, },
            { X = 5, Y = 3, Name = "card", Value = 9, },
         },
      },
   },
   Decos =
   {
      { Pos = { 0.800000, 0.100000 }, Image = "images/puzzle/gem.png", Layer = 7, Rotation = 0, },
   },
}
