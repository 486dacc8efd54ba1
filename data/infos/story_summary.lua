-- The story so far: a skipped arrival offers it in its place.
StorySummary = {
  { Name = "arrival", Title = "SUMMARY_COTTAGE_TITLE", Image = "summary_cottage", Text = "SUMMARY_COTTAGE_1" },
  { Name = "arrival", Text = "SUMMARY_COTTAGE_2" },
}
