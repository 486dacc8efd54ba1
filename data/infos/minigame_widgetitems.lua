-- Counters of a minigame's pieces shown in the widgets of its room: each
-- entry adds its value to the named counter while its piece is selected,
-- correct or not correct.

MinigameWidgetItems = {
  -- The pond's six weed beds: the weedy ones and the cleared ones.
  { Name = "pond_weeds", Item = "pond_weed_1", Widget = "infected", Value = 1, OnWrong = true },
  { Name = "pond_weeds", Item = "pond_weed_1", Widget = "clear", Value = 1, OnCorrect = true },
  { Name = "pond_weeds", Item = "pond_weed_2", Widget = "infected", Value = 1, OnWrong = true },
  { Name = "pond_weeds", Item = "pond_weed_2", Widget = "clear", Value = 1, OnCorrect = true },
  { Name = "pond_weeds", Item = "pond_weed_3", Widget = "infected", Value = 1, OnWrong = true },
  { Name = "pond_weeds", Item = "pond_weed_3", Widget = "clear", Value = 1, OnCorrect = true },
  { Name = "pond_weeds", Item = "pond_weed_4", Widget = "infected", Value = 1, OnWrong = true },
  { Name = "pond_weeds", Item = "pond_weed_4", Widget = "clear", Value = 1, OnCorrect = true },
  { Name = "pond_weeds", Item = "pond_weed_5", Widget = "infected", Value = 1, OnWrong = true },
  { Name = "pond_weeds", Item = "pond_weed_5", Widget = "clear", Value = 1, OnCorrect = true },
  { Name = "pond_weeds", Item = "pond_weed_6", Widget = "infected", Value = 1, OnWrong = true },
  { Name = "pond_weeds", Item = "pond_weed_6", Widget = "clear", Value = 1, OnCorrect = true },
}
