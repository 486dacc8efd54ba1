-- Named constants the engine and the game read by name: each entry is a
-- Name with a number (Data) or a text (ValueStr).
Constants = {
  -- The popups' dimmer fades in and out over this many seconds.
  { Name = "FADE_EFFECT_DURATION", Data = 0.25 },
  -- The hint button recharges, the items glint and a minigame may be
  -- skipped after this many seconds, by the player's difficulty.
  { Name = "HO_TIMER_EASY", Data = 15 },
  { Name = "HO_TIMER_MEDIUM", Data = 30 },
  { Name = "HO_TIMER_HARD", Data = 45 },
  { Name = "GLINT_TIMER_EASY", Data = 15 },
  { Name = "GLINT_TIMER_MEDIUM", Data = 30 },
  { Name = "GLINT_TIMER_HARD", Data = 45 },
  { Name = "SKIP_TIMER_EASY", Data = 15 },
  { Name = "SKIP_TIMER_MEDIUM", Data = 30 },
  { Name = "SKIP_TIMER_HARD", Data = 45 },
  -- A hint's text stays this many seconds.
  { Name = "SHOW_HINT_TIME", Data = 4 },
  -- The keeper's logbook, once picked up, lives in the HUD's journal button.
  { Name = "JOURNAL_ITEM", ValueStr = "keepers_logbook" },
}
