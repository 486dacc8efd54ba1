-- The garden's layout, written at 1366 x 768. The bird (type 3 waypoints)
-- hops between the tree, the fence and the bench; waypoints 2 to 5 ring the
-- flower bed and follow it when it is dug up.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.500000, 0.900000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "centre", },
   { UID = 2, Pos = { 0.380000, 0.800000 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 3, Pos = { 0.440000, 0.780000 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 4, Pos = { 0.440000, 0.860000 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 5, Pos = { 0.380000, 0.880000 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 6, Pos = { 0.740000, 0.260000 }, Type = 3, Rot = 0.000000, Layer = 85, Alignment = 1, CustomType = -1, Tag = "tree", },
   { UID = 7, Pos = { 0.470000, 0.690000 }, Type = 3, Rot = 0.000000, Layer = 25, Alignment = 1, CustomType = -1, Tag = "fence", },
   { UID = 8, Pos = { 0.620000, 0.650000 }, Type = 3, Rot = 0.000000, Layer = 25, Alignment = 1, CustomType = -1, Tag = "bench", },
   { UID = 9, Pos = { 0.120000, 0.800000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "hall_door", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 9, },
   { LinkFrom = 6, LinkTo = 7, },
   { LinkFrom = 7, LinkTo = 8, },
   { LinkFrom = 8, LinkTo = 6, IsTagged = 1, },
}
Paths =
{
   {
      Closed = 1,
      PathPoints =
      {
         2,
         3,
         4,
         5,
      },
   },
}
Volumes =
{
   { From = { 0.000000, 0.000000 }, To = { 1.000000, 0.720000 }, Type = 1, },
   { From = { 0.060000, 0.760000 }, To = { 0.960000, 0.990000 }, Type = 0, },
}
