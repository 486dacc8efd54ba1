-- The critters of the environments: a kind, its pictures, a mover and
-- behaviours, spawned along an edge (SpawnPos) between MinSpawnPos and
-- MaxSpawnPos.
EnvironmentCritters = {
  -- Leaves drift down over the garden, spinning, and may splash in the pond.
  { Name = "leaf", Type = "sprite", Image = "rooms/garden/leaf.png", SpawnPos = "top",
    MinSpawnPos = 0.2, MaxSpawnPos = 0.8, Mass = 1, MaxSpeed = 0.25,
    Movement = "freefall[speed[120]]",
    Behavior1 = "impact[items[garden_pond]|effect[pond_splash]|hitchance[0.5]]" },
  -- Fireflies hover where they were seeded, keep apart and flee the pointer.
  { Name = "firefly", Type = "sprite_tail", Image = "rooms/garden/firefly.png", Mass = 0, MaxSpeed = 0.3,
    CollideSelf = true, Behavior1 = "avoider[2]", Behavior2 = "avoid_mouse[6]" },
  -- Moths flutter in from the left in bursts, drawn to the pointer, shoving
  -- the others aside.
  { Name = "moth", Type = "sprite_horz", Image = "rooms/garden/moth.png", SpawnPos = "left",
    MinSpawnPos = 0.3, MaxSpawnPos = 0.7, Mass = 0, MaxSpeed = 0.3, CollideOther = true,
    Movement = "propel[force[(0.25,-0.05)]|attack[0.5]|sustain[1]|delay[0.5]]",
    Behavior1 = "attract_mouse[6]", Behavior2 = "pusher[1]" },
}
