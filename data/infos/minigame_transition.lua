-- From the chest's lock straight to the workbench and back: the bench
-- slides in from the right, the lock slides away to the left.
MinigameTransitions = {
  {
    From = "chest_lock",
    To = "lamp_workbench",
    StartAnim = "gamestart[move[0.5,0]]",
    CloseAnim = "gameend[move[-0.5,0]]",
    ForceClose = true,
    IsTwoWay = true,
  },
}
