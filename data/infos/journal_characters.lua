-- The characters of the journal: a character is listed once one of its
-- lines is learnt (its Keyword holds), with the lines learnt so far.
JournalCharacters = {
  { CharName = "JOURNAL_CHAR_KEEPER", Image = "journal_keeper", Subgame = "main",
    Description = "JOURNAL_KEEPER_1", Keyword = "keeper_greeted" },
  { CharName = "JOURNAL_CHAR_KEEPER", Description = "JOURNAL_KEEPER_2", Keyword = "note_heard" },
  { CharName = "JOURNAL_CHAR_GULL", Image = "journal_gull", Subgame = "main",
    Description = "JOURNAL_GULL_1", Keyword = "visited_garden" },
}
