-- The arrival in the hall: a look around, then the lantern is pointed out.
ActionSequence = {
  { Name = "hall_arrival", Action = "arrival_look_around", Delay = 0.5 },
  { Name = "hall_arrival", Action = "arrival_show_lantern", WaitForItem = "lantern", IsPassive = true },
  -- The study's welcome: the desk fades in (the next step waits for the
  -- fade to end), then the lamp check runs at once.
  { Name = "study_welcome", Action = "study_welcome_look" },
  { Name = "study_welcome", Action = "study_lamp_check", Instant = true },
}
