-- The weather vane's board: its arrow starts pointing south and turns in
-- quarter turns until it points north again. Positions are fractions of
-- the screen, clear of the demo board's pieces beside it.
Objects =
{
   {
      Type = "pivot", ID = 0, Pos = { 0.45, 0.40 },
      Vis = "sprite", idle = "images/puzzle/dial.png",
      InitialRotation = 180, TargetRotation = 0, SnapAngle = 90,
   },
}
