-- The second page's figure: the sun, a closed ring.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.580527, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.556941, 0.601278 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.500000, 0.643229 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.443059, 0.601278 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.419473, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.443059, 0.398722 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 7, Pos = { 0.500000, 0.356771 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.556941, 0.398722 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
}
Paths =
{
   { Closed = 1, PathPoints = { 1, 2, 3, 4, 5, 6, 7, 8, }, },
}
