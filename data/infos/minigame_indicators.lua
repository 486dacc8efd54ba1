-- The lock's warmth indicator: colder or hotter as the pointer nears the
-- dial that is still wrong.
MinigameIndicators = {
  {
    Name = "dial_warmth",
    Target = "chest_dial002",
    SpriteSet = "ind_cold, ind_warm, ind_hot",
    ItemSet = "chest_dial001, chest_dial002, chest_dial003",
    FadeIn = true,
    VisibleOnly = true,
    ScaleIn = "min[0.8], max[1.2]",
    MaxDistance = 0.5,
    NearPulseRate = 4,
    FarPulseRate = 0.5,
    PulseSound = true,
  },
}
