-- The star chart's second figure: six stars on a ring, three lines across
-- it and three along it.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.631772, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.565886, 0.702975 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.434114, 0.702975 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.368228, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.434114, 0.297025 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
   { UID = 6, Pos = { 0.565886, 0.297025 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s6", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 4, },
   { LinkFrom = 2, LinkTo = 5, },
   { LinkFrom = 3, LinkTo = 6, },
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 5, LinkTo = 6, },
}
