-- The lock's warmth indicator: colder or hotter as the pointer nears the
-- moon key.
MinigameIndicators = {
  {
    Name = "dial_warmth",
    Target = "chest_key_moon",
    SpriteSet = "ind_cold, ind_warm, ind_hot",
    ItemSet = "chest_key_star, chest_key_wave, chest_key_moon",
    FadeIn = true,
    VisibleOnly = true,
    ScaleIn = "min[0.8], max[1.2]",
    MaxDistance = 0.5,
    NearPulseRate = 4,
    FarPulseRate = 0.5,
    PulseSound = true,
  },
  -- The desk's warmer-or-colder gauge in the hidden-object scene: hot with
  -- the pointer on the middle of one of the hidden objects, cold a quarter
  -- of the screen away from all of them; it swells as the pointer nears.
  -- The watch is not among them: it lies in the drawer's close-up.
  {
    Name = "desk_warmth",
    SpriteSet = "rooms/study_desk/warmth_0.png, rooms/study_desk/warmth_1.png, rooms/study_desk/warmth_2.png, "
      .. "rooms/study_desk/warmth_3.png, rooms/study_desk/warmth_4.png",
    ItemSet = "quill, compass, spyglass, seashell_001, seashell_002, seashell_003",
    FadeIn = true,
    VisibleOnly = true,
    UsePointDistance = true,
    ScaleIn = "min[0.8], max[1.1]",
    MaxDistance = 0.25,
  },
}
