-- Clouds drifting over the garden; a gull cries on the way.
ScrollLayers = {
  {
    Name = "garden_drift",
    Image = "rooms/garden/sky_clouds.png",
    Speed = { 0.02, 0 },
    Duration = 60,
    Actions = {
      { Time = 12, Actions = "garden_gull" },
      { Time = 45, Actions = "garden_gull" },
    },
    EndActions = "clouds_gone",
  },
}
