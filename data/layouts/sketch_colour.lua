-- The page to colour: three regions side by side, red (volume type 0),
-- blue (1) and green (2).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
}
Volumes =
{
   { From = { 0.356515, 0.286458 }, To = { 0.459004, 0.625000 }, Type = 0, },
   { From = { 0.459004, 0.286458 }, To = { 0.561493, 0.625000 }, Type = 1, },
   { From = { 0.561493, 0.286458 }, To = { 0.643485, 0.625000 }, Type = 2, },
}
