-- The arrival in the hall: a look around, then the lantern is pointed out.
ActionSequence = {
  { Name = "hall_arrival", Action = "arrival_look_around", Delay = 0.5 },
  { Name = "hall_arrival", Action = "arrival_show_lantern", WaitForItem = "lantern", IsPassive = true },
}
