-- The journal: the player's diary, with a clue page for the note.
Journal = {
  {
    ID = "journal_arrival",
    Type = "diary",
    Group = "cottage",
    Title = "JOURNAL_ARRIVAL_TITLE",
    Body = "JOURNAL_ARRIVAL_BODY_1",
    Image = "journal_cottage",
    Caption = "JOURNAL_ARRIVAL_CAPTION",
    Layout = "diary_page",
  },
  {
    ID = "journal_arrival",
    Title = "JOURNAL_ARRIVAL_TITLE",
    Body = "JOURNAL_ARRIVAL_BODY_2",
    Layout = "diary_page",
  },
  {
    ID = "journal_study_door",
    Type = "diary",
    Group = "cottage",
    Title = "JOURNAL_STUDY_DOOR_TITLE",
    Body = "JOURNAL_STUDY_DOOR_BODY",
    Layout = "diary_page",
  },
  {
    ID = "journal_garden_note",
    Type = "clue",
    Group = "cottage",
    Title = "JOURNAL_NOTE_TITLE",
    Body = "JOURNAL_NOTE_BODY",
    Image = "journal_note",
    Layout = "clue_page",
    CustomData = "code[star, wave, moon]",
  },
  {
    ID = "journal_lamp_lit",
    Type = "diary",
    Group = "cottage",
    Title = "JOURNAL_LAMP_TITLE",
    Body = "JOURNAL_LAMP_BODY",
    Layout = "diary_page",
  },
  -- The keeper's note in the hall, written in once it is heard.
  {
    ID = "journal_hall_note",
    Type = "diary",
    Group = "cottage",
    Title = "JOURNAL_HALL_NOTE_TITLE",
    Body = "JOURNAL_HALL_NOTE_BODY",
    Layout = "diary_page",
  },
  -- The pressed flower from the keeper's diary, written in as it is taken.
  {
    ID = "journal_diary_flower",
    Type = "diary",
    Group = "cottage",
    Title = "JOURNAL_DIARY_FLOWER_TITLE",
    Body = "JOURNAL_DIARY_FLOWER_BODY",
    Layout = "diary_page",
  },
}
