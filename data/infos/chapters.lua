-- The story's one chapter: the keeper's cottage, from arrival until the lamp
-- burns again.
Chapters = {
  {
    Name = "cottage",
    Desc = "CHAPTER_COTTAGE_DESC",
    Image = "chapter_cottage",
    Room = "hall",
    GlobalHint = "HINT_DIG_GARDEN",
    Goal = "cottage",
    Actions = "chapter_cottage_start",
    OnEndActions = "chapter_cottage_end",
    CheatActions = "cheat_chapter_cottage",
    Group = "story",
    GainItems = "lantern[1]",
  },
}
