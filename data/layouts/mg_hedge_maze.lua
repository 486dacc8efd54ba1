-- The hedge maze: nine cells, three by three, joined by the paths between
-- the hedges. The red lantern starts in the top left corner and the blue
-- one in the bottom right; the stone hare sits in the dead end at the top
-- right (Type 4) and may be pushed about; the other cells are empty (Type 3).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.382870, 0.291667 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c1", },
   { UID = 2, Pos = { 0.500000, 0.291667 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c2", },
   { UID = 3, Pos = { 0.617130, 0.291667 }, Type = 4, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c3", },
   { UID = 4, Pos = { 0.382870, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c4", },
   { UID = 5, Pos = { 0.500000, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c5", },
   { UID = 6, Pos = { 0.617130, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c6", },
   { UID = 7, Pos = { 0.382870, 0.708333 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c7", },
   { UID = 8, Pos = { 0.500000, 0.708333 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c8", },
   { UID = 9, Pos = { 0.617130, 0.708333 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "c9", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 3, },
   { LinkFrom = 2, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 6, },
   { LinkFrom = 5, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 7, },
   { LinkFrom = 7, LinkTo = 8, },
   { LinkFrom = 8, LinkTo = 9, },
}
