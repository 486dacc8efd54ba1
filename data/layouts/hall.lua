-- The hall's layout, written at 1366 x 768: where people stand and walk.
-- Waypoints 3 and 4 sit in the study door and 7 at the garden door; they
-- follow those objects (infos/layout_itemlinks.lua).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.500000, 0.850000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "centre", },
   { UID = 2, Pos = { 0.300000, 0.820000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "table", },
   { UID = 3, Pos = { 0.780000, 0.700000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "study_door", },
   { UID = 4, Pos = { 0.800000, 0.560000 }, Type = 1, Rot = 90.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.650000, 0.880000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 6, Pos = { 0.150000, 0.880000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 7, Pos = { 0.080000, 0.700000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, Tag = "garden_door", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 1, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 3, },
   { LinkFrom = 2, LinkTo = 6, },
   { LinkFrom = 6, LinkTo = 7, OneWay = 1, },
}
Paths =
{
   {
      PathPoints =
      {
         7,
         6,
         2,
         1,
         5,
         3,
      },
   },
}
Volumes =
{
   { From = { 0.050000, 0.760000 }, To = { 0.950000, 0.980000 }, Type = 0, },
}
