-- The help screen's pages; entries of one title are the pages of one topic.
Help = {
  { Title = "HELP_BASICS", Text = "HELP_BASICS_1", Image = "help_click", Layout = "help_picture" },
  { Title = "HELP_BASICS", Text = "HELP_BASICS_2", Image = "help_exits" },
  { Title = "HELP_INVENTORY", Text = "HELP_INVENTORY_1", Image = "help_inventory", Layout = "help_picture" },
  { Title = "HELP_HIDDEN_OBJECTS", Text = "HELP_HIDDEN_OBJECTS_1", Layout = "help_text" },
  { Title = "HELP_HINTS", Text = "HELP_HINTS_1", Layout = "help_text" },
}
