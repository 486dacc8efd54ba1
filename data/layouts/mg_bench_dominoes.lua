-- The bench dominoes' layout, written at 1366 x 768. Waypoints: the tray's four
-- places below the board. Volume: the board, where tiles may be laid.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.349195, 0.729167 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.466325, 0.729167 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.583455, 0.729167 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.700586, 0.729167 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
}
Volumes =
{
   { From = { 0.236457, 0.182292 }, To = { 0.763543, 0.536458 }, Type = 0, },
}
