-- The splash pages played while the game starts, in order. Each fades in
-- from black, stays and fades out; keys (Escape, Enter, Space) and mouse
-- buttons skip a page unless it says AllowSkip = false.
Pages = {
  -- The sample picture, fading in and out slowly.
  { Type = "sprite", Image = "images/sample.png", FadeIn = 0.25, StayTime = 0.2, FadeOut = 0.2 },
  -- The lamp's glow, with the interface's message sound once it is up.
  { Type = "sprite", Image = "SplashLamp", FadeIn = 0.1, StayTime = 0.25, FadeOut = 0.1, Sound = "ui_message" },
  -- The keyframed sample scene, played for its own length.
  { Type = "video", Image = "demo_scene", FadeIn = 0.2, FadeOut = 0.2, PlayDuringFadeIn = true },
  -- The sample panel flying together, for the length of its timelines.
  { Type = "uianim", Image = "demo_panel", FadeIn = 0.1, FadeOut = 0.2, PlayDuringFadeIn = true },
  -- Embers and mist driven by their keyframes.
  { Type = "PartCutscene", Image = "demo_particles", FadeIn = 0.1, FadeOut = 0.2, PlayDuringFadeIn = true },
}
