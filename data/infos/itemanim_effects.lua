-- Effects named per item event of a minigame's pieces: a record per
-- minigame (or per name given to the animation), one effect name per event.

ItemAnimEffects = {
  -- The hedge maze's walker puffs at every step and bursts when home.
  { Name = "hedge_maze", OnMove = "maze_step", OnCorrect = "maze_home" },
  -- The lens plate's focus rings sparkle as they light.
  { Name = "star_lenses", OnReveal = "maze_home" },
  -- A pane of the hall window painted its colour glints (the panes are
  -- tinted, never given another picture).
  { Name = "hall_window_glass", OnCorrect = "sparkle" },
}
