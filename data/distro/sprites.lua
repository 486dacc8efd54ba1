-- The sprites of the splash pages, read before the pages play.
Sprites = {
  { Name = "SplashLamp", ImageFile = "ui_img/lamp_glow.png", SpriteC = 4, GridU = 4, FrameTime = 6 },
}
