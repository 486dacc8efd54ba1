-- The inventory's pictures: the small icon of every inventory item (its
-- slot) and the large one (on the cursor), by the names the policy gives
-- them ("icon_" + item + "_sm" / "_lg").
Sprites = {
  { Name = "icon_lantern_sm", ImageFile = "ui_img/icon_lantern_sm.png", SpriteC = 1 },
  { Name = "icon_lantern_lg", ImageFile = "ui_img/icon_lantern_lg.png", SpriteC = 1 },
  { Name = "icon_lit_lantern_sm", ImageFile = "ui_img/icon_lit_lantern_sm.png", SpriteC = 1 },
  { Name = "icon_lit_lantern_lg", ImageFile = "ui_img/icon_lit_lantern_lg.png", SpriteC = 1 },
  { Name = "icon_brass_key_sm", ImageFile = "ui_img/icon_brass_key_sm.png", SpriteC = 1 },
  { Name = "icon_brass_key_lg", ImageFile = "ui_img/icon_brass_key_lg.png", SpriteC = 1 },
  { Name = "icon_key_sm", ImageFile = "ui_img/icon_key_sm.png", SpriteC = 1 },
  { Name = "icon_key_lg", ImageFile = "ui_img/icon_key_lg.png", SpriteC = 1 },
  { Name = "icon_wick_sm", ImageFile = "ui_img/icon_wick_sm.png", SpriteC = 1 },
  { Name = "icon_wick_lg", ImageFile = "ui_img/icon_wick_lg.png", SpriteC = 1 },
  { Name = "icon_oil_flask_sm", ImageFile = "ui_img/icon_oil_flask_sm.png", SpriteC = 1 },
  { Name = "icon_oil_flask_lg", ImageFile = "ui_img/icon_oil_flask_lg.png", SpriteC = 1 },
  { Name = "icon_garden_note_sm", ImageFile = "ui_img/icon_garden_note_sm.png", SpriteC = 1 },
  { Name = "icon_garden_note_lg", ImageFile = "ui_img/icon_garden_note_lg.png", SpriteC = 1 },
  { Name = "icon_trowel_sm", ImageFile = "ui_img/icon_trowel_sm.png", SpriteC = 1 },
  { Name = "icon_trowel_lg", ImageFile = "ui_img/icon_trowel_lg.png", SpriteC = 1 },
  { Name = "icon_magnifier_sm", ImageFile = "ui_img/icon_magnifier_sm.png", SpriteC = 1 },
  { Name = "icon_magnifier_lg", ImageFile = "ui_img/icon_magnifier_lg.png", SpriteC = 1 },
  { Name = "icon_satchel_sm", ImageFile = "ui_img/icon_satchel_sm.png", SpriteC = 1 },
  { Name = "icon_satchel_lg", ImageFile = "ui_img/icon_satchel_lg.png", SpriteC = 1 },
  { Name = "icon_lens_shard_sm", ImageFile = "ui_img/icon_lens_shard_sm.png", SpriteC = 1 },
  { Name = "icon_lens_shard_lg", ImageFile = "ui_img/icon_lens_shard_lg.png", SpriteC = 1 },
}
