-- The bonus minigame list: the puzzles the player may play again once done.
MinigameReplay = {
  { Name = "study_ho", Room = "study_desk", Title = "REPLAY_STUDY_HO", Image = "ui_img/bonus_thumb_study_ho.png",
    ImageOn = "ui_img/bonus_thumb_study_ho_on.png", ImageLocked = "ui_img/bonus_thumb_study_ho_locked.png" },
  { Name = "chest_lock", Title = "REPLAY_CHEST_LOCK", Image = "ui_img/bonus_thumb_chest_lock.png",
    ImageOn = "ui_img/bonus_thumb_chest_lock_on.png", ImageLocked = "ui_img/bonus_thumb_chest_lock_locked.png" },
}
