-- The sample game's achievements: a title and a text key each (with "_2"
-- for the collector's second level), a badge, and whether it stays hidden
-- until unlocked.
Achievements = {
  { Name = "first_steps", Header = "ACH_FIRST_STEPS", Body = "ACH_FIRST_STEPS_BODY", Icon = "ach_first", Priority = 2,
    Sound = "ui_message" },
  { Name = "collector", Levels = 2, Header = "ACH_COLLECTOR", Body = "ACH_COLLECTOR_BODY", Icon = "ach_collector",
    Sound = "ui_message" },
  { Name = "night_owl", Header = "ACH_NIGHT_OWL", Body = "ACH_NIGHT_OWL_BODY", Icon = "ach_night_owl" },
  { Name = "lamp_lighter", Header = "ACH_LAMP_LIGHTER", Body = "ACH_LAMP_LIGHTER_BODY", Icon = "ach_first" },
  { Name = "keeper_secret", Header = "ACH_SECRET", Body = "ACH_SECRET_BODY", Icon = "ach_secret", Hidden = true },
}
