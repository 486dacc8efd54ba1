-- Clouds drifting over the garden; a gull cries on the way.
ScrollLayers = {
  {
    Name = "garden_clouds",
    Image = "clouds",
    Speed = { 0.01, 0 },
    Duration = 60,
    Actions = {
      { Time = 12, Actions = "garden_gull" },
      { Time = 45, Actions = "garden_gull" },
    },
    EndActions = "clouds_gone",
  },
}
