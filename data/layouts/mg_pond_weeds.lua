-- The pond's weed beds: six, two rows of three, joined to their
-- neighbours across and down.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.368228, 0.382812 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.500000, 0.382812 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.631772, 0.382812 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.368228, 0.617188 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.500000, 0.617188 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.631772, 0.617188 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 4, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 6, },
   { LinkFrom = 1, LinkTo = 4, },
   { LinkFrom = 2, LinkTo = 5, },
   { LinkFrom = 3, LinkTo = 6, },
}
