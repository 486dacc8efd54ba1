-- The links panel's entries: the group "more_games" (the main menu's More
-- Games button) with three links of the project. An entry without an
-- address is not shown.
GameLinks = {
  { Name = "more_games", UIFile = "more_games", CloseBtn = "links_close", ParentUI = "main_menu" },
  { Name = "project_site", Parent = "more_games", ImageWidgetName = "link1", TextWidgetName = "link1_txt",
    Text = "LINK_PROJECT" },
  { Name = "sample_notes", Parent = "more_games", ImageWidgetName = "link2", TextWidgetName = "link2_txt",
    Text = "LINK_NOTES" },
  { Name = "engine_docs", Parent = "more_games", ImageWidgetName = "link3", TextWidgetName = "link3_txt",
    Text = "LINK_DOCS" },
}
