-- The videos minigames step through as pieces come right. The shell
-- table's only pair: the tide creeps up the sand a step for each pair found
-- (it waits at the start), and the shells wait while it moves.
VideoAnim = {
  { Name = "shell_tide", Video = "shell_tide", Frames = "20, 40, 60", IsBlocking = true },
}
