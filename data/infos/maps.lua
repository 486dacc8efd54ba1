-- The maps of the sample game: one, the keeper's cottage, pictured by the
-- scene of the room "map".
Maps = {
  { Name = "cottage", Room = "map" },
}
