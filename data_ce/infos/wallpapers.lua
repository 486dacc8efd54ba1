-- The bonus wallpapers, each in the two desktop shapes.
Wallpapers = {
  { Name = "wall_hall",
    Icon4x3 = "ui_img/bonus_thumb_wall_hall.png", IconLocked4x3 = "ui_img/bonus_thumb_wall_hall_locked.png",
    Image4x3 = "images/wall_hall_4x3.png",
    Icon16x9 = "ui_img/bonus_thumb_wall_hall_on.png", IconLocked16x9 = "ui_img/bonus_thumb_wall_hall_locked.png",
    Image16x9 = "images/wall_hall_16x9.png" },
  { Name = "wall_garden", Unlock = "wall_garden_bought", Purchase = "wall_garden_bought", Cost = "coins[4]",
    IconPurchase = "ui_img/bonus_thumb_wall_garden.png",
    Icon4x3 = "ui_img/bonus_thumb_wall_garden.png", IconLocked4x3 = "ui_img/bonus_thumb_wall_garden_locked.png",
    Image4x3 = "images/wall_garden_4x3.png",
    Icon16x9 = "ui_img/bonus_thumb_wall_garden_on.png", IconLocked16x9 = "ui_img/bonus_thumb_wall_garden_locked.png",
    Image16x9 = "images/wall_garden_16x9.png" },
}
