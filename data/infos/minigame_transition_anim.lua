-- The keyframes of the minigame overlays' slides: in from below, out above.
MinigameTransitionAnim = {
  { Name = "slide_in", Alpha = 0, PosX = 0.5, PosY = 1.5, Duration = 0 },
  { Name = "slide_in", Alpha = 1, PosX = 0.5, PosY = 0.5, Duration = 0.4 },
  { Name = "slide_out", Alpha = 1, Duration = 0 },
  { Name = "slide_out", Alpha = 0, PosX = 0.5, PosY = -0.5, ScaleX = 0.8, ScaleY = 0.8, Duration = 0.4 },
}
