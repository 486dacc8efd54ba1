-- The doors of the hidden-object scenes to the close-ups behind them: while
-- the desk's drawer still holds something the desk's list wants, a hint in
-- the desk scene points at the drawer.
SlaveActivators = {
  {
    Name = "study_ho",
    Item = "desk_drawer",
    Minigame = "desk_drawer",
    HintID = "MG_DESK_DRAWER_HINT",
  },
}
