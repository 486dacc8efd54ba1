-- The first page's figure: the hill's outline, an arch over its foot,
-- traced round as one closed line.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.375549, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.387874, 0.510331 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.422406, 0.455964 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.472307, 0.425793 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.527693, 0.425793 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.577594, 0.455964 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 7, Pos = { 0.612126, 0.510331 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.624451, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 9, Pos = { 0.543924, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 10, Pos = { 0.456076, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
}
Paths =
{
   { Closed = 1, PathPoints = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, }, },
}
