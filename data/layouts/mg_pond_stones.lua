-- The pond's stepping stones: nine, three by three, joined to their
-- neighbours across and down. The path starts on the top left stone (1)
-- and ends on the bottom right one (9).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.368228, 0.304688 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.500000, 0.304688 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.631772, 0.304688 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.368228, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.500000, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.631772, 0.500000 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 7, Pos = { 0.368228, 0.695312 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.500000, 0.695312 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 9, Pos = { 0.631772, 0.695312 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 4, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 6, },
   { LinkFrom = 7, LinkTo = 8, },
   { LinkFrom = 8, LinkTo = 9, },
   { LinkFrom = 1, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 7, },
   { LinkFrom = 2, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 8, },
   { LinkFrom = 3, LinkTo = 6, },
   { LinkFrom = 6, LinkTo = 9, },
}
