-- The study's puzzle box, opened on the bookshelf: turn the compass needle
-- to the north mark above it, slide the bolt along its groove into its
-- keep, set the lighthouse's green lens in its brass ring and trade the two
-- picture tiles so that each lies in the frame showing its outline.
-- Positions are fractions of the screen and match the marks of the study's
-- plate (rooms/study/puzzle_plate.png), which is drawn under the board over
-- the whole screen. Each piece takes its size from its picture.
Volumes =
{
   -- 0: the bolt's keep at the end of its groove
   { ID = 0, Volumes = { { Min = { 0.41, 0.67 }, Max = { 0.49, 0.77 } }, }, },
   -- 1: the lens's ring
   { ID = 1, Volumes = { { Min = { 0.79, 0.22 }, Max = { 0.91, 0.38 } }, }, },
   -- 2 and 3: the ship's frame on the left, the lighthouse's on the right
   { ID = 2, Volumes = { { Min = { 0.60, 0.65 }, Max = { 0.70, 0.79 } }, }, },
   { ID = 3, Volumes = { { Min = { 0.80, 0.65 }, Max = { 0.90, 0.79 } }, }, },
}
Paths =
{
   -- The bolt's groove.
   { ID = 0, Spline = { { Pos = { 0.10, 0.72 } }, { Pos = { 0.45, 0.72 } }, }, },
}
Objects =
{
   -- The needle starts a quarter turn off and turns in quarter turns.
   {
      Type = "pivot", ID = 0, Pos = { 0.25, 0.30 },
      Vis = "sprite", idle = "images/study_box/needle.png",
      InitialRotation = 90, TargetRotation = 0, SnapAngle = 90,
   },
   -- The bolt stays where it is let go.
   {
      Type = "slider", ID = 1, Pos = { 0.10, 0.72 },
      Vis = "sprite", idle = "images/study_box/bolt.png",
      Path = { ID = 0, SnapBackToStart = 0, SnapSpeed = 0 },
      Volumes = { { ID = 0, Correct = 1 }, },
   },
   -- The lens glides into its ring when dropped near it.
   {
      Type = "pickup", ID = 2, Pos = { 0.60, 0.25 }, SnapDistance = 0.15,
      Vis = "sprite", idle = "images/study_box/lens.png",
      Volumes = { { ID = 1, Correct = 1 }, },
   },
   -- The tiles start in each other's frames.
   {
      Type = "swap", ID = 3, Pos = { 0.65, 0.72 },
      Vis = "sprite", idle = "images/study_box/tile_lighthouse.png",
      Volumes = { { ID = 2, Correct = 0 }, { ID = 3, Correct = 1 }, },
   },
   {
      Type = "swap", ID = 4, Pos = { 0.85, 0.72 },
      Vis = "sprite", idle = "images/study_box/tile_ship.png",
      Volumes = { { ID = 2, Correct = 1 }, { ID = 3, Correct = 0 }, },
   },
}
