-- The rooms' gear trains; each table is named by its COMPLEX_GEARS action.

-- The hall's ship's wheel turns its cog (twice as fast, the other way) and
-- the cog its pinion, an eighth of a turn a tick, until the brake holds it.
hall_gears = {
  RotateSpeed = 45,
  StepC = 4,
  StepSound = "gear_tick",
  KeywordDone = "gears_wound",
  Gears = {
    { Item = "hall_wheel" },
    { Item = "hall_cog", Link = "hall_wheel", GearRatio = -2 },
    { Item = "hall_pinion", Link = "hall_cog", GearRatio = 0.5 },
  },
}
