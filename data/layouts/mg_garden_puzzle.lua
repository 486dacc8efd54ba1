-- The garden's tile puzzle: ten slots, two rows of five joined along the
-- grooves to their neighbours. Tiles 1 to 8 belong on slots 1 to 8; slots 9
-- and 10 are the empty ones (Type 3). Slots 3 and 5 turn a tile dropped on
-- them a quarter round (CustomType 2).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.324305, 0.421875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t1", },
   { UID = 2, Pos = { 0.412152, 0.421875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t2", },
   { UID = 3, Pos = { 0.500000, 0.421875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = 2, Tag = "t3", },
   { UID = 4, Pos = { 0.587848, 0.421875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t4", },
   { UID = 5, Pos = { 0.675695, 0.421875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = 2, Tag = "t5", },
   { UID = 6, Pos = { 0.324305, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t6", },
   { UID = 7, Pos = { 0.412152, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t7", },
   { UID = 8, Pos = { 0.500000, 0.578125 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t8", },
   { UID = 9, Pos = { 0.587848, 0.578125 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t9", },
   { UID = 10, Pos = { 0.675695, 0.578125 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "t10", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 5, },
   { LinkFrom = 6, LinkTo = 7, },
   { LinkFrom = 7, LinkTo = 8, },
   { LinkFrom = 8, LinkTo = 9, },
   { LinkFrom = 9, LinkTo = 10, },
   { LinkFrom = 1, LinkTo = 6, },
   { LinkFrom = 2, LinkTo = 7, },
   { LinkFrom = 3, LinkTo = 8, },
   { LinkFrom = 4, LinkTo = 9, },
   { LinkFrom = 5, LinkTo = 10, },
}
