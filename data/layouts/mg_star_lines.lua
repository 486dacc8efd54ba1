-- The star lines: five stars round a pentagon, its five sides the figure's
-- lines (tagged), and two more lines across it from the right star that
-- belong to no figure.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.350000, 0.300000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.650000, 0.300000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.720000, 0.600000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.500000, 0.750000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.280000, 0.600000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, IsTagged = 1, },
   { LinkFrom = 2, LinkTo = 3, IsTagged = 1, },
   { LinkFrom = 3, LinkTo = 4, IsTagged = 1, },
   { LinkFrom = 4, LinkTo = 5, IsTagged = 1, },
   { LinkFrom = 5, LinkTo = 1, IsTagged = 1, },
   { LinkFrom = 1, LinkTo = 3, },
   { LinkFrom = 5, LinkTo = 3, },
}
