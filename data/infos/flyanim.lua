-- How the minigames' pieces fly onto the screen and off it: the dominoes
-- come in from the bench's tray places, the ship's parts scatter outward
-- from the hull once it is built. "pages_in" and "cube_in" wait for games
-- that show and hide their pieces through their animation.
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
