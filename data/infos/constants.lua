-- Named constants the engine reads by name.
-- The popups' dimmer fades in and out over this many seconds.
FADE_EFFECT_DURATION = 0.25
