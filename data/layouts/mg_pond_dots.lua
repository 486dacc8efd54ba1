-- The pond's lily pads: eight on a ring, numbered round it clockwise
-- from the top.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.500000, 0.278646 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.598353, 0.343479 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.639092, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.598353, 0.656521 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.500000, 0.721354 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.401647, 0.656521 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 7, Pos = { 0.360908, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.401647, 0.343479 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
}
