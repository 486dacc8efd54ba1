-- The constellation to lay again: five stars, a handle of three and a
-- loop of three sharing the middle star.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.380673, 0.338542 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.453880, 0.390625 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.527086, 0.429688 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.585652, 0.559896 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.497804, 0.625000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 3, },
}
