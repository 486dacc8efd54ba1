-- The canal locks' layout, written at 1366 x 768: a waypoint in the middle
-- of each lock gate along the channel (3, 4, 9, 12). Neighbouring gates
-- trade places along the three paths between them.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 3, Pos = { 0.221816, 0.338542 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.397511, 0.338542 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 9, Pos = { 0.573206, 0.338542 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 12, Pos = { 0.748902, 0.338542 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
}
Paths =
{
   { PathPoints = { 3, 4, }, },
   { PathPoints = { 4, 9, }, },
   { PathPoints = { 9, 12, }, },
}
