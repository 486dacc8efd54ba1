-- The sprites of the front end's popups: the popup plate, the achievement
-- badges (with the second level of the collector and
-- the locked badge), the language flags and the popup dimmer's white
-- square; the reward and interaction popups' pictures; the strategy guide's
-- pictures (the map's rooms, and the lighthouse for the night); the
-- cottage's chapter card and its story summary.
Sprites = {
  { Name = "PopupPlate", ImageFile = "ui_img/popup_plate.png", SpriteC = 1 },
  { Name = "ach_first", ImageFile = "ui_img/ach_first.png", SpriteC = 1 },
  { Name = "ach_collector", ImageFile = "ui_img/ach_collector.png", SpriteC = 1 },
  { Name = "ach_collector_2", ImageFile = "ui_img/ach_collector_2.png", SpriteC = 1 },
  { Name = "ach_night_owl", ImageFile = "ui_img/ach_night_owl.png", SpriteC = 1 },
  { Name = "ach_secret", ImageFile = "ui_img/ach_secret.png", SpriteC = 1 },
  { Name = "ach_locked", ImageFile = "ui_img/ach_locked.png", SpriteC = 1 },
  { Name = "flag_english", ImageFile = "ui_img/flag_english.png", SpriteC = 1 },
  { Name = "flag_deutsch", ImageFile = "ui_img/flag_deutsch.png", SpriteC = 1 },
  { Name = "FadePanel", ImageFile = "ui_img/fade.png", SpriteC = 1 },
  -- The reward popup's large icons (lit under the pointer) and the
  -- interaction popup's pictures.
  { Name = "icon_old_letter_lg", ImageFile = "ui_img/icon_old_letter_lg.png", SpriteC = 1 },
  { Name = "icon_old_letter_lg_on", ImageFile = "ui_img/icon_old_letter_lg_on.png", SpriteC = 1 },
  { Name = "interact_letters", ImageFile = "rooms/hall/drawer_open.png", SpriteC = 1 },
  { Name = "interact_letter", ImageFile = "ui_img/icon_old_letter_lg.png", SpriteC = 1 },
  { Name = "lamp_dark", ImageFile = "rooms/study/lamp.png", SpriteC = 1 },
  { Name = "lamp_lit", ImageFile = "rooms/study/lamp_lit.png", SpriteC = 1 },
  { Name = "guide_hall", ImageFile = "rooms/map/hall.png", SpriteC = 1, ClipX = 192, ClipY = 152 },
  { Name = "guide_study", ImageFile = "rooms/map/study.png", SpriteC = 1, ClipX = 192, ClipY = 252 },
  { Name = "guide_garden", ImageFile = "rooms/map/garden.png", SpriteC = 1, ClipX = 232, ClipY = 112 },
  { Name = "guide_night", ImageFile = "rooms/garden/lighthouse.png", SpriteC = 1, ClipX = 48, ClipY = 36 },
  { Name = "chapter_cottage", ImageFile = "rooms/map/hall.png", SpriteC = 1, ClipX = 192, ClipY = 152 },
  { Name = "summary_cottage", ImageFile = "rooms/garden/lighthouse.png", SpriteC = 1, ClipX = 48, ClipY = 36 },
  -- The teleport hint's pictures of the three rooms: each room's preview,
  -- its thumbnail and its badge.
  { Name = "hall_preview", ImageFile = "ui_img/hint_hall_preview.png", SpriteC = 1 },
  { Name = "hall_thumbnail", ImageFile = "ui_img/hint_hall_thumbnail.png", SpriteC = 1 },
  { Name = "hall_icon", ImageFile = "ui_img/hint_hall_icon.png", SpriteC = 1 },
  { Name = "study_preview", ImageFile = "ui_img/hint_study_preview.png", SpriteC = 1 },
  { Name = "study_thumbnail", ImageFile = "ui_img/hint_study_thumbnail.png", SpriteC = 1 },
  { Name = "study_icon", ImageFile = "ui_img/hint_study_icon.png", SpriteC = 1 },
  { Name = "garden_preview", ImageFile = "ui_img/hint_garden_preview.png", SpriteC = 1 },
  { Name = "garden_thumbnail", ImageFile = "ui_img/hint_garden_thumbnail.png", SpriteC = 1 },
  { Name = "garden_icon", ImageFile = "ui_img/hint_garden_icon.png", SpriteC = 1 },
  -- The bonus soundtrack's stop button: the pause sign while a track plays,
  -- the play sign while it is paused.
  -- The achievement grid's badges not yet earned.
  { Name = "ach_first_locked", ImageFile = "ui_img/ach_locked.png", SpriteC = 1 },
  { Name = "ach_collector_locked", ImageFile = "ui_img/ach_locked.png", SpriteC = 1 },
  { Name = "ach_night_owl_locked", ImageFile = "ui_img/ach_locked.png", SpriteC = 1 },
  { Name = "ach_secret_locked", ImageFile = "ui_img/ach_locked.png", SpriteC = 1 },
  { Name = "btn_play", ImageFile = "ui_img/btn_play.png", SpriteC = 1 },
  { Name = "btn_stop", ImageFile = "ui_img/btn_stop.png", SpriteC = 1 },
}
