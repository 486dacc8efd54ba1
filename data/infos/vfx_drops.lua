-- The drop kinds the scene editor's drops brush offers (key 7), each with
-- the keys a scene's drops element stores.
VFXDropCollection =
{
   {
      VFXName = "rain on glass",
      DropSprite = "effects/drop.png",
      SplashSprite = "effects/splash.png",
      From = { 0.5, 0 },
      To = { 0.5, 0.4 },
      Acceleration = 0.15,
      Frequency = 0.4,
      RandomDelay = 0.3,
      WiggleZone = { 0.03, 0 },
   },
   {
      VFXName = "dripping tap",
      DropSprite = "effects/drop.png",
      SplashSprite = "effects/splash.png",
      From = { 0.5, 0 },
      To = { 0.5, 0.2 },
      Acceleration = 1.5,
      Frequency = 1.2,
   },
}
