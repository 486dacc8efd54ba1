-- The shed shelf's layout, written at 1366 x 768. Waypoints: the places on
-- the bench where the packets and tools lie scattered. Volumes: type 0 the
-- seed crate, type 1 the tool rack.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.278184, 0.723958 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.366032, 0.723958 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.453880, 0.723958 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.541728, 0.723958 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.629575, 0.723958 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.717423, 0.723958 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
}
Volumes =
{
   { From = { 0.243777, 0.226562 }, To = { 0.463397, 0.460938 }, Type = 0, },
   { From = { 0.536603, 0.226562 }, To = { 0.756223, 0.460938 }, Type = 1, },
}
