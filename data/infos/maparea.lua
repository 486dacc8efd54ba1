-- The areas of the cottage map: each names the map items that show it
-- (open, as the room the player is in, not visited yet, and the seal of an
-- open task), the room it is entered by, its texts and the rooms that
-- belong to it (its tasks are in maptasks.lua). The player's values say
-- which areas are open: the hall from the start, the study and the garden
-- once the player has been there (or the story opened them, when they
-- sparkle as new until visited); a closed area shows rolled up and a click
-- on it enters nothing. The map's preview shows an area's Preview picture,
-- or its PreviewLocked one while the area is closed.
MapArea = {
  {
    Name = "hall", Map = "cottage",
    Item = "map_hall", ItemCurrent = "map_hall_here", ItemLocked = "map_hall_locked", ItemTasks = "map_hall_tasks",
    StartRoom = "hall",
    ActiveText = "The hall",
    Preview = "hall_preview", PreviewLocked = "ui_hint_locked",
  },
  {
    Name = "study", Map = "cottage",
    Item = "map_study", ItemCurrent = "map_study_here", ItemLocked = "map_study_locked",
    ItemTasks = "map_study_tasks",
    StartRoom = "study", Rooms = "study_desk, mg_chest_lock, mg_workbench",
    ActiveText = "The study", LockedText = "Not yet visited",
    Preview = "study_preview", PreviewLocked = "ui_hint_locked",
  },
  {
    Name = "garden", Map = "cottage",
    Item = "map_garden", ItemCurrent = "map_garden_here", ItemLocked = "map_garden_locked",
    ItemTasks = "map_garden_tasks",
    StartRoom = "garden",
    ActiveText = "The garden", LockedText = "Not yet visited",
    Preview = "garden_preview", PreviewLocked = "ui_hint_locked",
  },
}
