-- The telescope's lens plate: twelve sockets, four by three, joined by the
-- brass rails the lenses slide along. The blue lens starts in the top left
-- socket and the amber one in the bottom left; the other sockets are empty
-- (Type 3). Sockets 3 and 7 bring the first star into focus, socket 12 the
-- second: the blue lens is meant for 7, the amber one for 12.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.324305, 0.304688 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.441435, 0.304688 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.558565, 0.304688 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.675695, 0.304688 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.324305, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
   { UID = 6, Pos = { 0.441435, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s6", },
   { UID = 7, Pos = { 0.558565, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s7", },
   { UID = 8, Pos = { 0.675695, 0.500000 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s8", },
   { UID = 9, Pos = { 0.324305, 0.695312 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s9", },
   { UID = 10, Pos = { 0.441435, 0.695312 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s10", },
   { UID = 11, Pos = { 0.558565, 0.695312 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s11", },
   { UID = 12, Pos = { 0.675695, 0.695312 }, Type = 3, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s12", },
}
Links =
{
   { LinkFrom = 1, LinkTo = 2, },
   { LinkFrom = 2, LinkTo = 6, },
   { LinkFrom = 6, LinkTo = 7, },
   { LinkFrom = 7, LinkTo = 3, },
   { LinkFrom = 3, LinkTo = 4, },
   { LinkFrom = 4, LinkTo = 8, },
   { LinkFrom = 8, LinkTo = 12, },
   { LinkFrom = 6, LinkTo = 5, },
   { LinkFrom = 5, LinkTo = 9, },
   { LinkFrom = 9, LinkTo = 10, },
   { LinkFrom = 10, LinkTo = 11, },
   { LinkFrom = 11, LinkTo = 12, },
}
