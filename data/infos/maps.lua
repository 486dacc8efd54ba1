-- The maps of the sample game: one, the keeper's cottage, pictured by the
-- scene of the room "map". Its Keywords are empty, so it is the map shown
-- whenever no other one's keywords hold; it belongs to the cottage chapter.
Maps = {
  { Name = "cottage", Room = "map", Keywords = "", Chapter = "cottage" },
}
