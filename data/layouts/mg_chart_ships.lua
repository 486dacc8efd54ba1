-- The chart's sea, written at 1366 x 768: the three places of each ship
-- (a, b, c from west to east; 1 the upper ship's, 2 the lower's).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.270000, 0.245000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "a1", },
   { UID = 2, Pos = { 0.500000, 0.245000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "b1", },
   { UID = 3, Pos = { 0.730000, 0.245000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "c1", },
   { UID = 4, Pos = { 0.270000, 0.480000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "a2", },
   { UID = 5, Pos = { 0.500000, 0.480000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "b2", },
   { UID = 6, Pos = { 0.730000, 0.480000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "c2", },
}
