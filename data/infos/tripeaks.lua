-- The tri-peaks layouts, by name and round: the board file, the cards'
-- pictures (sprite entries of rooms/sprites.lua) and where the stock and
-- the waste pile lie, in half-card steps from the board's edges.
Tripeaks = {
  {
    Name = "harbour",
    Round = 1,
    File = "tripeaks/harbour.lua",
    Layer = 5,
    DeckC = 1,
    PileC = 1,
    CardBack = "card_back",
    CardFace = "card_",
    CardSelection = "card_selection",
    ShadowX = 4,
    ShadowY = 4,
    DeckOffsetX = 12,
    DeckOffsetY = 2,
    PileOffsetX = 18,
    PileOffsetY = 2,
    PileSpacing = 1,
  },
}
