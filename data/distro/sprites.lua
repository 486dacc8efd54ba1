-- The sprites of the splash pages, read before the pages play, and of the
-- skip button over the videos before and after loading.
Sprites = {
  { Name = "SplashLamp", ImageFile = "ui_img/lamp_glow.png", SpriteC = 4, GridU = 4, FrameTime = 6 },
  { Name = "SplashButtonOff", ImageFile = "ui_img/button_off.png", SpriteC = 1 },
  { Name = "SplashButtonOver", ImageFile = "ui_img/button_over.png", SpriteC = 1 },
  { Name = "SplashButtonDown", ImageFile = "ui_img/button_down.png", SpriteC = 1 },
}
