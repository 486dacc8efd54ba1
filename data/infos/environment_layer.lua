-- The layers of the environments: the room items of the kind environment
-- by name, and the critters each prefers to draw.
EnvironmentLayer = {
  { Name = "garden_air_back", Environment = "garden_air", Critters = "leaf" },
  { Name = "garden_air_front", Environment = "garden_air", Critters = "firefly,moth" },
}
