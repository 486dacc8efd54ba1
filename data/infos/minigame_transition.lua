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
  -- The sundial's stones, once set, turn over like a page to its levers;
  -- the levers turn away like a cube's face as the rings turn in.
  {
    From = "sundial_stones",
    To = "sundial_levers",
    StartAnim = "pageflipstart_f",
    CloseAnim = "pageflipend_f",
  },
  {
    From = "sundial_levers",
    To = "sundial_rings",
    StartAnim = "cubestart_r",
    CloseAnim = "cubeend_r",
  },
}
