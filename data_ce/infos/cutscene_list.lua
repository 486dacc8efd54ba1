-- The bonus cutscene list: the stories the player may watch again, in the
-- order shown. The arrival and the ending open once seen ("<name>_unlocked");
-- the keeper's youth is bought.
CutsceneList = {
  { Name = "arrival", Title = "CUTSCENE_ARRIVAL", Image = "ui_img/bonus_thumb_arrival.png",
    ImageOn = "ui_img/bonus_thumb_arrival_on.png", ImageLocked = "ui_img/bonus_thumb_arrival_locked.png" },
  { Name = "ending", Title = "CUTSCENE_ENDING", Image = "ui_img/bonus_thumb_ending.png",
    ImageOn = "ui_img/bonus_thumb_ending_on.png", ImageLocked = "ui_img/bonus_thumb_ending_locked.png" },
  { Name = "keeper_youth", Title = "CUTSCENE_KEEPER_YOUTH", Purchase = "keeper_youth_bought", Cost = "coins[3]",
    IconPurchase = "ui_img/bonus_thumb_keeper_youth.png", Image = "ui_img/bonus_thumb_keeper_youth.png",
    ImageOn = "ui_img/bonus_thumb_keeper_youth_on.png", ImageLocked = "ui_img/bonus_thumb_keeper_youth_locked.png",
    ce = true },
}
