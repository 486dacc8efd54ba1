-- The ship laid on the window seat: a hull of three pieces, the mast and
-- the sail in their solved places (turned to step 0).
Tangram = {
  Grid = "tangram/ship_grid.lua",
  Layout = { Image = "", Pos = { 0.5, 0.5 }, SpriteOffset = { 0, 0 } },
  Pieces = {
    { Pos = { 0.38287, 0.614583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 1 }, { Pos = { 0.046852, 0.0 }, Rotation = 0, Idx = 0 } } },
    { Pos = { 0.476574, 0.614583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 0 }, { Pos = { 0.046852, 0.0 }, Rotation = 0, Idx = 0 } } },
    { Pos = { 0.570278, 0.614583 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 0 }, { Pos = { 0.046852, 0.0 }, Rotation = 0, Idx = 1 } } },
    { Pos = { 0.5, 0.53125 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 0 }, { Pos = { 0.0, -0.083333 }, Rotation = 0, Idx = 0 } } },
    { Pos = { 0.453148, 0.447917 }, Elements = { { Pos = { 0.0, 0.0 }, Rotation = 0, Idx = 1 } } },
  },
}
