Volumes =
{
   { ID = 0, Volumes = { { Min = { 0.1, 0.1 }, Max = { 0.3, 0.3 } }, { Min = { 0.3, 0.1 }, Max = { 0.5, 0.3 } }, }, },
   { ID = 1, Volumes = { { Min = { 0.6, 0.6 }, Max = { 0.8, 0.8 } }, }, },
}
Paths =
{
   { ID = 0, Spline = { { Pos = { 0.1, 0.9 } }, { Pos = { 0.5, 0.8 } }, { Pos = { 0.9, 0.9 } }, }, },
}
Objects =
{
   { Type = "pivot", Pos = { 0.2, 0.5 }, Vis = "sprite", idle = "dial.png", InitialRotation = 45, TargetRotation = 270, SnapAngle = 30, },
   { Type = "spin", Pos = { 0.4, 0.5 }, Vis = "biped", idle = "walker", Friction = 0.2, },
   { Type = "pickup", Pos = { 0.2, 0.2 }, SnapDistance = 0.3, Vis = "item", idle = "lamp", Volumes = { { ID = 0, Correct = 1 }, }, },
   { Type = "swap", ID = 7, Pos = { 0.3, 0.2 }, Volumes = { { ID = 0, Correct = 0 }, { ID = 1, Correct = 1 }, }, },
   { Type = "swap", ID = 8, Pos = { 0.7, 0.7 }, Volumes = { { ID = 0, Correct = 1 }, { ID = 1, Correct = 0 }, }, },
   { Type = "slider", Pos = { 0.1, 0.9 }, Path = { ID = 0, SnapBackToStart = 1, SnapSpeed = 0.25, }, Volumes = { { ID = 1, Correct = 1 }, }, },
}
