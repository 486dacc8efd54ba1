-- The shell table's places, written by tools/imagegen: twelve on the sand
-- (type 0) and the four dishes along the top where found shells go (type 1),
-- the sand's places linked to their neighbours.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.302343, 0.369792 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.434114, 0.369792 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.565886, 0.369792 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.697657, 0.369792 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.302343, 0.539062 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.434114, 0.539062 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 7, Pos = { 0.565886, 0.539062 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.697657, 0.539062 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 9, Pos = { 0.302343, 0.708333 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 10, Pos = { 0.434114, 0.708333 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 11, Pos = { 0.565886, 0.708333 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 12, Pos = { 0.697657, 0.708333 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 13, Pos = { 0.368228, 0.213542 }, Type = 1, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 14, Pos = { 0.456076, 0.213542 }, Type = 1, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 15, Pos = { 0.543924, 0.213542 }, Type = 1, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
   { UID = 16, Pos = { 0.631772, 0.213542 }, Type = 1, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 1, LinkTo = 5, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 2, LinkTo = 6, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 3, LinkTo = 7, },
   { LinkFrom = 4, LinkTo = 8, },
   { LinkFrom = 5, LinkTo = 6, },
   { LinkFrom = 5, LinkTo = 9, },
   { LinkFrom = 6, LinkTo = 7, },
   { LinkFrom = 6, LinkTo = 10, },
   { LinkFrom = 7, LinkTo = 8, },
   { LinkFrom = 7, LinkTo = 11, },
   { LinkFrom = 8, LinkTo = 12, },
   { LinkFrom = 9, LinkTo = 10, },
   { LinkFrom = 10, LinkTo = 11, },
   { LinkFrom = 11, LinkTo = 12, },
}
