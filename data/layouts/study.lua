-- The study's layout, written at 1366 x 768.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.500000, 0.880000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "centre", },
   { UID = 2, Pos = { 0.250000, 0.860000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "desk", },
   { UID = 3, Pos = { 0.780000, 0.860000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "workbench", },
   { UID = 4, Pos = { 0.080000, 0.720000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "hall_door", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 1, LinkTo = 3, },
   { LinkFrom = 2, LinkTo = 4, },
}
Paths =
{
   {
      Linear = 1,
      PathPoints =
      {
         4,
         2,
         1,
         3,
      },
   },
}
Volumes =
{
   { From = { 0.040000, 0.780000 }, To = { 0.960000, 0.980000 }, Type = 0, },
}
