-- Sea mist drifting through the garden at night.
Snow = {
  {
    Name = "garden_mist",
    Sprites = "effects/mist_1.png:effects/mist_2.png, effects/mist_3.png",
    WindDirectionX = 0.3,
    WindDirectionY = 0.05,
    Intensity = 40,
    StartTime = 5,
    Speed = 0.05,
  },
}
