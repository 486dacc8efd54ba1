-- Sea mist drifting through the garden at night.
Snow = {
  {
    Name = "garden_mist",
    Sprites = "mist1:mist2, mist3",
    WindDirectionX = 0.3,
    WindDirectionY = 0.05,
    Intensity = 40,
    StartTime = 5,
    Speed = 0.05,
  },
}
