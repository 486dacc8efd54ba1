-- The sprites of the front end's popups: the popup plate, the achievement
-- badges (with the second level of the collector and
-- the locked badge), the language flags and the popup dimmer's white
-- square.
Sprites = {
  { Name = "PopupPlate", ImageFile = "ui_img/popup_plate.png", SpriteC = 1 },
  { Name = "ach_first", ImageFile = "ui_img/ach_first.png", SpriteC = 1 },
  { Name = "ach_collector", ImageFile = "ui_img/ach_collector.png", SpriteC = 1 },
  { Name = "ach_collector_2", ImageFile = "ui_img/ach_collector_2.png", SpriteC = 1 },
  { Name = "ach_night_owl", ImageFile = "ui_img/ach_night_owl.png", SpriteC = 1 },
  { Name = "ach_secret", ImageFile = "ui_img/ach_secret.png", SpriteC = 1 },
  { Name = "ach_locked", ImageFile = "ui_img/ach_locked.png", SpriteC = 1 },
  { Name = "flag_english", ImageFile = "ui_img/flag_english.png", SpriteC = 1 },
  { Name = "FadePanel", ImageFile = "ui_img/fade.png", SpriteC = 1 },
}
