-- Waypoints of the room layouts that follow objects: the hall's door swings
-- and the garden's flower bed is dug up, and the paths around them move too.
LayoutItemLinks = {
  { Name = "hall", Room = "hall", Item = "study_door", Type = 1, UIDFrom = 3, UIDTo = 4 },
  { Name = "hall", Room = "hall", Item = "exit_to_garden", Type = 1, UIDFrom = 7 },
  { Name = "garden", Room = "garden", Item = "flower_bed", Type = 2, UIDFrom = 2, UIDTo = 5 },
}
