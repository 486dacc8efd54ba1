-- The desk's seashells are hinted only while the list still asks for them.
HintPrerequisites = {
  { RoomItem = "seashell_001", HOUIItem = "seashells" },
  { RoomItem = "seashell_002", HOUIItem = "seashells" },
  { RoomItem = "seashell_003", HOUIItem = "seashells" },
}
