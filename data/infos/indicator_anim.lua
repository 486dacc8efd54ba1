-- Indicator items a minigame shows while pieces sit on places of its layout.
-- The globe stand: a rune lamp beside each row glows while a rune of its
-- row stands in the row's second cell, the gap left of the middle runes;
-- the row's runes wait while their lamp fades.
IndicatorAnim = {
  { Name = "globe_rows", Item = "globe_lamp_1", WaypointSet = "row1_gap", BlockItems = true, ShowDuration = 0.5, HideDuration = 0.5,
    ItemSet = "globe_rune_1_1, globe_rune_1_2, globe_rune_1_3, globe_rune_1_4" },
  { Name = "globe_rows", Item = "globe_lamp_2", WaypointSet = "row2_gap",
    ItemSet = "globe_rune_2_1, globe_rune_2_2, globe_rune_2_3, globe_rune_2_4" },
  { Name = "globe_rows", Item = "globe_lamp_3", WaypointSet = "row3_gap",
    ItemSet = "globe_rune_3_1, globe_rune_3_2, globe_rune_3_3, globe_rune_3_4" },
}
