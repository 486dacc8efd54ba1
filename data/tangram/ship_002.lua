-- The second ship: the mast stepped forward, the sail behind it.
Tangram = {
  Grid = "tangram/ship_grid.lua",
  Layout = { Image = "", Pos = { 0.5, 0.5 }, SpriteOffset = { 0, 0 } },
  Pieces = {
    { Pos = { 0.38287, 0.614583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 1 }, { Pos = { 0.046852, 0.0 }, Rotation = 0, Idx = 0 } } },
    { Pos = { 0.476574, 0.614583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 0 }, { Pos = { 0.046852, 0.0 }, Rotation = 0, Idx = 0 } } },
    { Pos = { 0.570278, 0.614583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 0 }, { Pos = { 0.046852, 0.0 }, Rotation = 0, Idx = 1 } } },
    { Pos = { 0.476574, 0.53125 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 0 }, { Pos = { 0.0, -0.083333 }, Rotation = 0, Idx = 0 } } },
    { Pos = { 0.523426, 0.489583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 1 } } },
  },
}
