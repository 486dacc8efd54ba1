-- The winds of the game's scenes: each named set is a sequence of gusts
-- that rise, hold, die away and rest for a while; after the last gust the
-- first comes again. Forces are in screen widths (x) and heights (y) a
-- second.
UnifiedEnvironment = {
  -- The night breeze over the main menu: a long push from the west, then a
  -- short weak draught back from the east.
  {
    Name = "menu_breeze",
    ForceX = 0.08, ForceY = 0.01,
    AttackTimeMin = 1.5, AttackTimeMax = 2.5,
    SustainTimeMin = 2.0, SustainTimeMax = 4.0,
    DecayTimeMin = 1.5, DecayTimeMax = 2.5,
    PauseTimeMin = 0.5, PauseTimeMax = 1.5,
  },
  {
    Name = "menu_breeze",
    ForceX = -0.03, ForceY = 0.0,
    AttackTimeMin = 1.0, AttackTimeMax = 1.5,
    SustainTimeMin = 1.0, SustainTimeMax = 2.0,
    DecayTimeMin = 1.0, DecayTimeMax = 1.5,
    PauseTimeMin = 1.0, PauseTimeMax = 2.0,
  },
}
