-- What unlocks the achievements: keywords the scripts set, counters they
-- raise and timers they run. A trigger may set keywords and counters in
-- turn, so one unlock can lead to the next.
AchievementTriggers = {
  { Name = "first_steps", KeywordsInc = "entered_cottage", TriggerIncCounter = "progress" },
  { Name = "collector", CounterAbove = "objects_found[10]" },
  { Name = "collector[2]", CounterAbove = "objects_found[25]" },
  { Name = "night_owl", TimerAbove = "night_watch[300]" },
  { Name = "lamp_lighter", Achievement = "first_steps", KeywordsInc = "lamp_lit", TriggerSetKeyword = "all_lit" },
  { Name = "keeper_secret", KeywordsInc = "all_lit, note_read" },
}
