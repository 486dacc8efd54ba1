-- How the minigames' pieces fly onto the screen and off it: the puzzle
-- books' pages and cube faces fly in as they are opened and off as they
-- are closed, the dominoes come in from the bench's tray places, the
-- ship's parts scatter outward from the hull once it is built.
FlyAnim = {
  { Name = "pages_in", Duration = 0.5, Delay = 0.08, PlayOnStart = true, PlayOnEnd = true, RotationCount = 1 },
  { Name = "cube_in", Duration = 0.6, Delay = 0.1, PlayOnStart = true, PlayOnEnd = true, RotationCount = 2 },
  {
    Name = "tray_in",
    Duration = 0.7,
    Delay = 0.1,
    PlayOnStart = true,
    Layout = "mg_bench_dominoes",
    MinArcMultiplier = 0.5,
    MaxArcMultiplier = 1.5,
    ArcScale = 0.08,
  },
  { Name = "ship_gather", Duration = 0.8, PlayOnStart = true, PlayOnEnd = true },
}
