-- The smoke over the study's chimney: a thin calm plume, and a thick
-- billowing one once the lighthouse lamp burns again.
Smoke = {
  DefaultState = "calm",
  StartTime = 3,
  States = {
    {
      Name = "calm", TextureSet = "mist", SetC = 4,
      RebirthC = 3, XFadeBirthC = 2, GenTime = 0.8,
      FadeMin = 1.5, FadeMax = 2.5,
      Color = { 0.85, 0.85, 0.9, 0.45 },
      MinSpeed = { -0.01, -0.03 }, MaxSpeed = { 0.01, -0.02 },
      IsRotating = true, RotSpeed = 10,
    },
    {
      Name = "billow", TextureSet = "mist", SetC = 4,
      RebirthC = 4, XFadeBirthC = 2, GenTime = 0.3,
      FadeMin = 1.0, FadeMax = 2.0,
      Color = { 0.55, 0.55, 0.6, 0.8 },
      MinSpeed = { -0.02, -0.06 }, MaxSpeed = { 0.02, -0.04 },
      IsRotating = true, SpawnRotated = true, RotSpeed = 25, RandomBirthPos = true,
    },
  },
}
