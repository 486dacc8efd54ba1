-- The doors of the hidden-object scenes to the minigames behind them: while
-- the sea chest's lock still holds something the desk's list wants, a hint
-- in the desk scene points at the study door in the hall.
SlaveActivators = {
  {
    Name = "study_ho",
    Item = "study_door",
    Minigame = "chest_lock",
    HintID = "MG_CHEST_LOCK_HINT",
  },
}
