-- The torn map's layout, written at 1366 x 768. Type 1: the places on the
-- table's rim where the pieces lie scattered; type 2: the centres of the
-- pieces' homes, which catch a piece dropped over them.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.260000, 0.230000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.260000, 0.450000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.260000, 0.670000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.740000, 0.230000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.740000, 0.450000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.740000, 0.670000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 7, Pos = { 0.420000, 0.730000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 8, Pos = { 0.580000, 0.730000 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 9, Pos = { 0.412152, 0.291667 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_1", },
   { UID = 10, Pos = { 0.500000, 0.291667 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_2", },
   { UID = 11, Pos = { 0.587848, 0.291667 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_3", },
   { UID = 12, Pos = { 0.412152, 0.447917 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_4", },
   { UID = 13, Pos = { 0.500000, 0.447917 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_5", },
   { UID = 14, Pos = { 0.587848, 0.447917 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_6", },
}
