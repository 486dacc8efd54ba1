-- The star chart's third figure: five stars in a zigzag joined as a
-- pentagram.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.353587, 0.390625 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.426794, 0.611979 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.500000, 0.390625 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.573206, 0.611979 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.646413, 0.390625 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 1, },
}
