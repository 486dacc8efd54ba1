-- The bonus soundtrack: each track's Name is the music it plays.
Soundtrack = {
  { Name = "cottage_theme", Title = "TRACK_COTTAGE_THEME", ImageOff = "ui_img/bonus_track_off.png",
    ImageOn = "ui_img/bonus_track_on.png", ImageLocked = "ui_img/bonus_track_locked.png" },
  { Name = "garden_theme", Title = "TRACK_GARDEN_THEME", Unlock = "visited_garden", ImageOff = "ui_img/bonus_track_off.png",
    ImageOn = "ui_img/bonus_track_on.png", ImageLocked = "ui_img/bonus_track_locked.png" },
  { Name = "search_theme", Title = "TRACK_SEARCH_THEME", Unlock = "search_theme_bought",
    Purchase = "search_theme_bought", Cost = "coins[5]", IconPurchase = "ui_img/bonus_track_on.png",
    ImageOff = "ui_img/bonus_track_off.png", ImageOn = "ui_img/bonus_track_on.png",
    ImageLocked = "ui_img/bonus_track_locked.png" },
}
