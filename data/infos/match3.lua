-- The game's match-three and match-path boards: the well file, the
-- pictures (BlockImg + "_" + colour, TileImg + "_" + level), the cell size
-- and the board's place in pixels, the weights of the block colours dealt,
-- and the effects and sounds of clears, hints and bombs.
Match3 =
{
  -- The hall rug: 48-pixel cells in the middle of the screen.
  {
    Name = "rug_match",
    Well = "wells/rug_match.lua",
    BlockImg = "wells/block",
    TileImg = "wells/tile",
    BlockSizeX = 48,
    BlockSizeY = 48,
    WellOffsetX = 491,
    WellOffsetY = 192,
    TileC = 2,
    red = 1,
    green = 1,
    blue = 1,
    yellow = 1,
  },
  -- The garden's old well: mossy stones of four colours, more red and
  -- green than blue and yellow; every effect and sound; torn moss shatters.
  {
    Name = "well_stones",
    Well = "well/stones.lua",
    BlockImg = "well/stone",
    TileImg = "well/moss",
    BlockSizeX = 48,
    BlockSizeY = 48,
    WellOffsetX = 491,
    WellOffsetY = 192,
    TileC = 2,
    red = 3,
    green = 3,
    blue = 2,
    yellow = 2,
    ClearBlockFX = "well_stone_burst",
    ClearBlockSX = "well_stone_clear",
    ClearTileFX = "well_moss_puff",
    ClearTileSX = "well_moss_clear",
    HintBlockFX = "well_hint_glow",
    HintBlockSX = "well_hint",
    BombTriggerFX = "well_bomb_blast",
    BombTriggerSX = "well_bomb",
    UseShatterFX = 1,
  },
}
