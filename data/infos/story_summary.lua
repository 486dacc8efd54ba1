-- The story so far, shown between sessions.
StorySummary = {
  { Name = "cottage", Title = "SUMMARY_COTTAGE_TITLE", Image = "summary_cottage", Text = "SUMMARY_COTTAGE_1" },
  { Name = "cottage", Text = "SUMMARY_COTTAGE_2" },
}
