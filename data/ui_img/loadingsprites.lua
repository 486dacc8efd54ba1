-- The sprites of the loading screen, read when the game starts: names that
-- the panels use in place of image files. The glow is a strip of four
-- frames played at six frames a second.
Sprites = {
  { Name = "LoadingBar", ImageFile = "ui_img/bar.png", SpriteC = 1 },
  { Name = "ButtonOff", ImageFile = "ui_img/button_off.png", SpriteC = 1 },
  { Name = "ButtonOver", ImageFile = "ui_img/button_over.png", SpriteC = 1 },
  { Name = "ButtonDown", ImageFile = "ui_img/button_down.png", SpriteC = 1 },
  { Name = "LampGlow", ImageFile = "ui_img/lamp_glow.png", SpriteC = 4, GridU = 4, FrameTime = 6 },
}
