-- The rooms' environments: wind and gravity over their critters and the
-- spawners that bring them in (spawner[critter:own parameters]).
Environment = {
  { Name = "garden_air", Gravity = 0.12, Friction = 0.03,
    Force1 = "wind_random[force[(0.3,0)]|active[(2,4)]]",
    Spawner1 = "generator[leaf:0.5]",
    Spawner2 = "seed[firefly:seed[(5,8)]|min[(0.05,0.35)]|max[(0.95,0.8)]]",
    Spawner3 = "randomgen[moth:spawn[(2,3)]|delay[(4,8)]]" },
}
