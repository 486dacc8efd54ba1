-- The figure to trace in one stroke: a house of five stars, its walls,
-- floor and roof (from one eave to the other).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.409956, 0.611979 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.585652, 0.611979 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.585652, 0.416667 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.409956, 0.416667 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.497804, 0.260417 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 1, },
   { LinkFrom = 4, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 3, },
}
