-- The butterflies' round over the garden, written at 1366 x 768: six
-- waypoints about the flower bed linked in a ring, which the wandering
-- butterflies follow on a smooth curve, never turning back.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.360000, 0.460000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 2, Pos = { 0.498564, 0.520000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 3, Pos = { 0.498564, 0.640000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 4, Pos = { 0.360000, 0.700000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 5, Pos = { 0.221436, 0.640000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
   { UID = 6, Pos = { 0.221436, 0.520000 }, Type = 0, Rot = 0.000000, Layer = 20, Alignment = 1, CustomType = -1, },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 6, },
   { LinkFrom = 6, LinkTo = 1, },
}
