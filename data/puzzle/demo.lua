-- The demo board of the weather vane's boards: turn the dial until its arrow
-- meets the notch above it, slide the knob to the end of its groove, drop
-- the gem into its socket and trade the two tiles' slots. Positions are
-- fractions of the screen and match the marks of images/puzzle/backdrop.png,
-- which is drawn under the board over the whole screen. Each piece takes its
-- size from its picture.
Volumes =
{
   -- 0: the end of the knob's groove
   { ID = 0, Volumes = { { Min = { 0.41, 0.67 }, Max = { 0.49, 0.77 } }, }, },
   -- 1: the gem's socket
   { ID = 1, Volumes = { { Min = { 0.79, 0.22 }, Max = { 0.91, 0.38 } }, }, },
   -- 2 and 3: the left and right slots of the tiles
   { ID = 2, Volumes = { { Min = { 0.60, 0.65 }, Max = { 0.70, 0.79 } }, }, },
   { ID = 3, Volumes = { { Min = { 0.80, 0.65 }, Max = { 0.90, 0.79 } }, }, },
}
Paths =
{
   -- The knob's groove.
   { ID = 0, Spline = { { Pos = { 0.10, 0.72 } }, { Pos = { 0.45, 0.72 } }, }, },
}
Objects =
{
   -- The dial starts a quarter turn off and turns in quarter turns.
   {
      Type = "pivot", ID = 0, Pos = { 0.25, 0.30 },
      Vis = "sprite", idle = "images/puzzle/dial.png",
      InitialRotation = 90, TargetRotation = 0, SnapAngle = 90,
   },
   -- The knob stays where it is let go.
   {
      Type = "slider", ID = 1, Pos = { 0.10, 0.72 },
      Vis = "sprite", idle = "images/puzzle/knob.png",
      Path = { ID = 0, SnapBackToStart = 0, SnapSpeed = 0 },
      Volumes = { { ID = 0, Correct = 1 }, },
   },
   -- The gem glides into its socket when dropped near it.
   {
      Type = "pickup", ID = 2, Pos = { 0.60, 0.25 }, SnapDistance = 0.15,
      Vis = "sprite", idle = "images/puzzle/gem.png",
      Volumes = { { ID = 1, Correct = 1 }, },
   },
   -- The tiles start in each other's slots.
   {
      Type = "swap", ID = 3, Pos = { 0.65, 0.72 },
      Vis = "sprite", idle = "images/puzzle/tile_red.png",
      Volumes = { { ID = 2, Correct = 0 }, { ID = 3, Correct = 1 }, },
   },
   {
      Type = "swap", ID = 4, Pos = { 0.85, 0.72 },
      Vis = "sprite", idle = "images/puzzle/tile_blue.png",
      Volumes = { { ID = 2, Correct = 1 }, { ID = 3, Correct = 0 }, },
   },
}
