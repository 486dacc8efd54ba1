-- The frosted pane: the one region the wipe uncovers.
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
