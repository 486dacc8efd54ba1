-- The ship model's rigging's layout, written at 1366 x 768. Type 0: the places where
-- the pieces lie scattered, beside the board.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.241581, 0.279948 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.241581, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.241581, 0.720052 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.758419, 0.279948 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.758419, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.758419, 0.720052 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
}
