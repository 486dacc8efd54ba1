-- The pump house's pipes, round 1: 5 x 4 tiles of 100 pixels on the wall at
-- (433, 184) of 1366 x 768. The water runs from the inlet (top left) along
-- the top row, down the third column past the bolted turn, and out at the
-- outlet (third row, right); every other tile is a block. The turns below
-- are the solution's.
Grid =
{
   Width = 5,
   Height = 4,
   Offset = { 0.316984, 0.239583 },
   Spacing = { 0.000000, 0.000000 },
   line = "pipe_line",
   turn = "pipe_turn",
   tcross = "",
   cross = "",
   block = "pipe_block",
   start = "pipe_start",
   stop = "pipe_stop",
   custom1 = "",
   custom2 = "",
   Items =
   {
      { Node = "start", X = 0, Y = 0, Rot = 3, Layer = 5, },
      { Node = "line", X = 1, Y = 0, Rot = 1, Layer = 5, },
      { Node = "turn", X = 2, Y = 0, Rot = 2, Layer = 5, },
      { Node = "block", X = 3, Y = 0, Rot = 0, Layer = 5, },
      { Node = "block", X = 4, Y = 0, Rot = 0, Layer = 5, },
      { Node = "block", X = 0, Y = 1, Rot = 0, Layer = 5, },
      { Node = "block", X = 1, Y = 1, Rot = 0, Layer = 5, },
      { Node = "line", X = 2, Y = 1, Rot = 0, Layer = 5, },
      { Node = "block", X = 3, Y = 1, Rot = 0, Layer = 5, },
      { Node = "block", X = 4, Y = 1, Rot = 0, Layer = 5, },
      { Node = "block", X = 0, Y = 2, Rot = 0, Layer = 5, },
      { Node = "block", X = 1, Y = 2, Rot = 0, Layer = 5, },
      { Node = "turn", X = 2, Y = 2, Rot = 0, Layer = 5, Locked = 1, },
      { Node = "line", X = 3, Y = 2, Rot = 1, Layer = 5, },
      { Node = "stop", X = 4, Y = 2, Rot = 1, Layer = 5, },
      { Node = "block", X = 0, Y = 3, Rot = 0, Layer = 5, },
      { Node = "block", X = 1, Y = 3, Rot = 0, Layer = 5, },
      { Node = "block", X = 2, Y = 3, Rot = 0, Layer = 5, },
      { Node = "block", X = 3, Y = 3, Rot = 0, Layer = 5, },
      { Node = "block", X = 4, Y = 3, Rot = 0, Layer = 5, },
   },
}
