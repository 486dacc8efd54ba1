-- The areas of the cottage map: each names the map items that show it
-- (open, and as the room the player is in), the room it is entered by, its
-- texts and the rooms that belong to it (its tasks are in maptasks.lua).
-- The study and the garden open on the map once the player has been there.
MapArea = {
  {
    Name = "hall", Map = "cottage",
    Item = "map_hall", ItemCurrent = "map_hall_here", ItemProgress = "map_hall_progress",
    StartRoom = "hall",
    ActiveText = "The hall",
  },
  {
    Name = "study", Map = "cottage", Unlock = "visited_study",
    Item = "map_study", ItemCurrent = "map_study_here", ItemLocked = "map_study_locked",
    StartRoom = "study", Rooms = "study_desk, mg_chest_lock, mg_workbench",
    ActiveText = "The study", LockedText = "Not yet visited",
  },
  {
    Name = "garden", Map = "cottage", Unlock = "visited_garden",
    Item = "map_garden", ItemCurrent = "map_garden_here", ItemLocked = "map_garden_locked",
    StartRoom = "garden",
    ActiveText = "The garden", LockedText = "Not yet visited",
  },
}
