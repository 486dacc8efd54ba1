-- The boss fights: the aiming rule "bossfight[Name]" rides on the minigame
-- of the same name. A shot shows HitFX on the rune hit or MissFX beside the
-- pointer; the lantern idles in IdleVideo and reloads in ReloadVideo after
-- every shot. Resting the pointer for Duration seconds narrows the knob's
-- travel toward the green zone by RangeFactor and slows it from MaxSpeed to
-- MinSpeed.
Bossfight = {
  {
    Name = "serpent_fight",
    HitFX = "serpent_rune_hit",
    MissFX = "lantern_miss",
    IdleVideo = "lantern_idle",
    ReloadVideo = "lantern_reload",
    Duration = 3,
    MinSpeed = 0.5,
    MaxSpeed = 2,
    RangeFactor = 0.5,
  },
}
