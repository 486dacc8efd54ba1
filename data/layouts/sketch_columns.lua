-- The smudged page: the one region the columns are wiped in.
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
   { From = { 0.312592, 0.250000 }, To = { 0.687408, 0.750000 }, Type = 0, },
}
