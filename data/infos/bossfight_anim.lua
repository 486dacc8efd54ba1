-- The boss fight's clips by moment and round: the serpent's and the
-- keeper's video layers play them (cutscenes/<Name>.lua). The serpent's cast
-- is its idle clip, quicker from the second round on, when it also lashes
-- with its tail.
BossIdle = {
  { Name = "serpent_idle", MaxRound = 1 },
  { Name = "serpent_idle", MinRound = 2, Speed = 1.25 },
}
BossAttack = {
  { Name = "serpent_attack" },
  { Name = "serpent_lash", MinRound = 2 },
}
BossHit = {
  { Name = "serpent_hit" },
}
HeroIdle = {
  { Name = "keeper_idle" },
}
HeroAttack = {
  { Name = "keeper_attack" },
}
HeroHit = {
  { Name = "keeper_hit" },
}
