-- The torn page's layout, written at 1366 x 768. Type 1: the places by the
-- desk's corners and its front where the scraps lie scattered; type 2: the
-- centres of the scraps' homes, which catch a scrap dropped over them.
Settings =
{
   OrigWidth = 1366,
   OrigHeight = 768,
}
Waypoints =
{
   { UID = 1, Pos = { 0.256223, 0.260417 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 2, Pos = { 0.743777, 0.260417 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 3, Pos = { 0.256223, 0.781250 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 4, Pos = { 0.743777, 0.781250 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 5, Pos = { 0.500000, 0.833333 }, Type = 1, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, },
   { UID = 6, Pos = { 0.441435, 0.421875 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_1", },
   { UID = 7, Pos = { 0.558565, 0.421875 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_2", },
   { UID = 8, Pos = { 0.441435, 0.578125 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_3", },
   { UID = 9, Pos = { 0.558565, 0.578125 }, Type = 2, Rot = 0.000000, Layer = 20, Alignment = 0, CustomType = -1, Tag = "home_4", },
}
