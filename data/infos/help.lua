-- The help screen's pages; entries of one title are the pages of one topic.
Help = {
  { Title = "HELP_BASICS", Text = "HELP_BASICS_1", Image = "ui_img/hint_hall_thumbnail.png", Layout = "help_picture" },
  { Title = "HELP_BASICS", Text = "HELP_BASICS_2", Image = "ui_img/hint_study_thumbnail.png" },
  { Title = "HELP_INVENTORY", Text = "HELP_INVENTORY_1", Image = "ui_img/icon_key_lg.png", Layout = "help_picture" },
  { Title = "HELP_HIDDEN_OBJECTS", Text = "HELP_HIDDEN_OBJECTS_1", Layout = "help_text" },
  { Title = "HELP_HINTS", Text = "HELP_HINTS_1", Layout = "help_text" },
}
