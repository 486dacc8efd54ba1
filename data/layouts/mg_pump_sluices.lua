-- The sluices' layout, written at 1366 x 768: a waypoint in the middle of
-- each gate (1, 4, 5, 8 along the channel) and one in the wheel's channel
-- (9). The gates trade places along three paths: the first pair, the
-- middle pair by way of the wheel's channel, and the last pair.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.207174, 0.468750 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.412152, 0.468750 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.587848, 0.468750 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.792826, 0.468750 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 9, Pos = { 0.470717, 0.651042 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
}
Paths =
{
   { PathPoints = { 1, 4, }, },
   { PathPoints = { 4, 9, 5, }, },
   { PathPoints = { 5, 8, }, },
}
