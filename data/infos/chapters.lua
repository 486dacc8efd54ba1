-- The story's chapters: the keeper's cottage, from arrival until the lamp
-- burns again, and the night that follows.
Chapters = {
  {
    Name = "cottage",
    Desc = "CHAPTER_COTTAGE_DESC",
    Image = "chapter_cottage",
    Room = "hall",
    -- The arrival pages open the game; once turned, the arrival is seen.
    Cutscene = "arrival",
    CutsceneActions = "arrival_seen",
    Goal = "cottage[goal_enter_study]",
    Actions = "chapter_cottage_start",
    CheatActions = "cheat_chapter_cottage",
    Group = "story",
  },
  {
    -- The lamp burns again: the night begins in the garden, lantern in hand.
    Name = "night",
    Desc = "CHAPTER_NIGHT_DESC",
    Room = "garden",
    GainItems = "lit_lantern[1]",
    UsedItems = "oil_flask, wick",
    Keywords = "lamp_lit",
    OnEndActions = "chapter_cottage_end",
    CheatActions = "cheat_chapter_night",
    Group = "story",
  },
  {
    -- The bonus chapter, once the story is over: back in the garden at
    -- dawn, after the night.
    Name = "epilogue",
    Desc = "CHAPTER_EPILOGUE_DESC",
    Room = "garden",
    IsCE = true,
    -- Reached only by starting it: the main story never passes into it.
    Keywords = "epilogue_begun",
    Goal = "epilogue[goal_epilogue_dawn]",
    -- The dragon has learned its fire by now (the interface lights it).
    Actions = "chapter_epilogue_start",
    Group = "epilogue",
  },
}
