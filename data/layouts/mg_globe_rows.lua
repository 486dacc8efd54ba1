-- The globe stand's track, written at 1366 x 768: the second cell of each
-- row (the gap left of its middle runes), where the row's lamp looks.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.401171, 0.350260 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "row1_gap", },
   { UID = 2, Pos = { 0.401171, 0.467448 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "row2_gap", },
   { UID = 3, Pos = { 0.401171, 0.584635 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "row3_gap", },
}
