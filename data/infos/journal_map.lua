-- The map panels of the journal: the cottage's rooms appear as they are
-- visited.
JournalMap = {
  { Panel = "journal_map_cottage", Icon = "journal_map", PanelKeyword = "", Subgame = "main",
    Widget = "map_hall", WidgetKeyword = "visited_hall" },
  { Panel = "journal_map_cottage", Widget = "map_study", WidgetKeyword = "visited_study" },
  { Panel = "journal_map_cottage", Widget = "map_garden", WidgetKeyword = "visited_garden" },
}
