-- The videos minigames step through as pieces come right. The star chart's
-- constellation: the moon rises a step for each star laid (it waits at the
-- start), and the stars wait while it moves.
VideoAnim = {
  { Name = "star_sky", Video = "star_sky", Frames = "20, 40, 60", IsBlocking = true },
}
