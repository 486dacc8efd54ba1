-- The wave shapes of the shaking, rocking and turning effects of GEN_FX.
ActionEffects = {
  { Name = "door_rattle", Magnitude = 0.004, Duration = 0.4, CycleCount = 4, DampingFactor = 0.2, TriggerWrong = true },
  { Name = "door_wiggle", Magnitude = 0.008, Duration = 0.6, CycleCount = 3, DampingFactor = 0.3 },
  { Name = "chest_shake", Magnitude = 3, Duration = 0.5, CycleCount = 3, IsLinear = true, TriggerWrong = true },
  { Name = "lamp_flicker", Magnitude = 2, Duration = 0.6, CycleCount = 2, NonZeroSum = true, ReverseDamping = true },
}
