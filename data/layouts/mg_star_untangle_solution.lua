-- Where the first figure's stars go for no line to cross: the same cycle
-- laid in order on an inner ring (a hint shows it).
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.500000, 0.356771 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s1", },
   { UID = 2, Pos = { 0.452667, 0.615875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s2", },
   { UID = 3, Pos = { 0.576586, 0.455740 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s3", },
   { UID = 4, Pos = { 0.423414, 0.455740 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s4", },
   { UID = 5, Pos = { 0.547333, 0.615875 }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, CustomType = -1, Tag = "s5", },
}
Links =
{
}
