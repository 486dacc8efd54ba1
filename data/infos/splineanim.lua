-- The curves pieces wander on. The shell table's sorting game: shells and
-- stones creep from place to place along the table's links, facing where
-- they go, and turn once as they hurry to their partners.
SplineAnim = {
  { Name = "shell_curve", Speed = 0.05, FoundSpeed = 0.3, UseLinks = true, Rotate = true, WaypointType = 0 },
}
