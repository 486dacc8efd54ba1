-- Action lists a minigame runs on its pieces per event: a row per piece
-- (and one default row without "Item" for the rest), grouped by minigame.
-- BlockAnim has the actions replace the minigame's own change, BlockItem
-- and BlockGame keep the piece or the whole minigame waiting for them.

MinigameActionAnim = {
  -- The log pile: a log moved rolls; the barrow, wheeled out when the
  -- round's path is cleared, fades away while the game waits for it.
  { Name = "log_pile", OnMoveTo = "TRIGGER_SOUND[item_drop]", OnEnd = "TRIGGER_SOUND[item_drop]" },
  { Name = "log_pile", Item = "barrow", OnCorrect = "hide_item[0.50]", OnEnd = "hide_item[0.50]", BlockGame = true },
}
