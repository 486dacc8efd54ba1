-- From the chest's lock straight to the workbench and back: the lock slides
-- away as the bench slides in.
MinigameTransitions = {
  {
    From = "chest_lock",
    To = "lamp_workbench",
    StartAnim = "slide_in",
    CloseAnim = "slide_out",
    ForceClose = true,
    IsTwoWay = true,
  },
}
