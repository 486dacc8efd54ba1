-- The storm over the garden's sea: bolts from the top of the sky down
-- toward the horizon, one to three at a time every three to seven seconds,
-- each flashing the pale wash over the sky while it is up.
Lightning = {
  MinInterval = 3.0,
  MaxInterval = 7.0,
  MinTrigger = 1,
  MaxTrigger = 3,
  Duration = 0.12,
  RepeatC = 3,
  RayWidth = 5.0,
  Color = { 1.0, 0.95, 0.6, 1.0 },
  FlashLayer = "garden_flash",
  -- Each strike shakes the garden with its thunder.
  TriggerEvent = "garden_storm_strike",
  Bolts = {
    { From = { 0.44, 0.0 }, To = { 0.48, 0.3 } },
    { From = { 0.68, 0.0 }, To = { 0.63, 0.26 } },
    { From = { 0.22, 0.0 }, To = { 0.27, 0.24 } },
  },
}
