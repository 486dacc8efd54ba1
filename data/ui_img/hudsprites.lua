-- The in-game interface's pictures by the names the interface gives them:
-- the journal and map buttons lit when something new waits, the locket,
-- goals and instructions buttons, the hint's locked look, the collectibles'
-- plate and the dragon's three powers (grey until learned).
Sprites = {
  { Name = "ui_journal_on", ImageFile = "ui_img/ui_journal_on.png", SpriteC = 1 },
  { Name = "ui_journal_off", ImageFile = "ui_img/ui_journal_off.png", SpriteC = 1 },
  { Name = "btn_map_on", ImageFile = "ui_img/btn_map_on.png", SpriteC = 1 },
  { Name = "btn_map_off", ImageFile = "ui_img/btn_map_off.png", SpriteC = 1 },
  { Name = "ui_locket", ImageFile = "ui_img/ui_locket.png", SpriteC = 1 },
  { Name = "ui_goals", ImageFile = "ui_img/ui_goals.png", SpriteC = 1 },
  { Name = "ui_instructions", ImageFile = "ui_img/ui_instructions.png", SpriteC = 1 },
  { Name = "ui_hint_locked", ImageFile = "ui_img/ui_hint_locked.png", SpriteC = 1 },
  { Name = "ui_collectible_plate", ImageFile = "ui_img/ui_collectible_plate.png", SpriteC = 1 },
  { Name = "ui_dragonfire", ImageFile = "ui_img/ui_dragonfire.png", SpriteC = 1 },
  { Name = "ui_dragonfireoff", ImageFile = "ui_img/ui_dragonfireoff.png", SpriteC = 1 },
  { Name = "ui_dragonflight", ImageFile = "ui_img/ui_dragonflight.png", SpriteC = 1 },
  { Name = "ui_dragonflightoff", ImageFile = "ui_img/ui_dragonflightoff.png", SpriteC = 1 },
  { Name = "ui_dragoncrawl", ImageFile = "ui_img/ui_dragoncrawl.png", SpriteC = 1 },
  { Name = "ui_dragoncrawloff", ImageFile = "ui_img/ui_dragoncrawloff.png", SpriteC = 1 },
  -- The journal: the people's pictures (lit when chosen, a portrait
  -- beside their lines), the map panel's icon and the goal history's marks.
  { Name = "journal_keeper", ImageFile = "ui_img/hint_hall_icon.png", SpriteC = 1 },
  { Name = "journal_keeperb", ImageFile = "ui_img/hint_hall_thumbnail.png", SpriteC = 1 },
  { Name = "journal_keeper_portrait", ImageFile = "ui_img/hint_hall_preview.png", SpriteC = 1 },
  { Name = "journal_gull", ImageFile = "ui_img/hint_garden_icon.png", SpriteC = 1 },
  { Name = "journal_gullb", ImageFile = "ui_img/hint_garden_thumbnail.png", SpriteC = 1 },
  { Name = "journal_gull_portrait", ImageFile = "ui_img/hint_garden_preview.png", SpriteC = 1 },
  { Name = "journal_map", ImageFile = "ui_img/btn_map_off.png", SpriteC = 1 },
  { Name = "journal_mapb", ImageFile = "ui_img/btn_map_on.png", SpriteC = 1 },
  { Name = "btn_goal_complete", ImageFile = "ui_img/check_on.png", SpriteC = 1 },
  { Name = "btn_goal_incomplete", ImageFile = "ui_img/check_off.png", SpriteC = 1 },
  -- The goals' pictures in the journal and the diary's.
  { Name = "goal_door", ImageFile = "rooms/hall/door.png", SpriteC = 1 },
  { Name = "goal_note", ImageFile = "rooms/hall/note.png", SpriteC = 1 },
  { Name = "goal_chest", ImageFile = "rooms/study/sea_chest.png", SpriteC = 1 },
  { Name = "goal_lamp", ImageFile = "rooms/study/lamp_lit.png", SpriteC = 1 },
  { Name = "journal_cottage", ImageFile = "ui_img/hint_hall_thumbnail.png", SpriteC = 1 },
  { Name = "journal_note", ImageFile = "rooms/garden/note.png", SpriteC = 1 },
  -- The collectible's show: the icon that spins up where the feather burst.
  { Name = "collectible_icon", ImageFile = "ui_img/icon_gull_feather_lg.png", SpriteC = 1 },
  -- The turn handle over a swap puzzle's chosen piece: normal, lit, pressed.
  { Name = "icon_rotate_off", ImageFile = "ui_img/icon_rotate_off.png", SpriteC = 1 },
  { Name = "icon_rotate_over", ImageFile = "ui_img/icon_rotate_over.png", SpriteC = 1 },
  { Name = "icon_rotate_click", ImageFile = "ui_img/icon_rotate_click.png", SpriteC = 1 },
}
