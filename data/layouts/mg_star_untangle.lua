-- The star chart's first figure, written at 1366 x 768: five stars on a ring
-- joined as a pentagram, every line crossing two others.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.500000, 0.265625 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.625322, 0.427574 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.577453, 0.689613 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.422547, 0.689613 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.374678, 0.427574 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 1, },
}
