Volumes = { { ID = 1, Volumes = { { Min = { 0.4, 0.1 }, Max = { 0.2, 0.3 } }, { Min = { 0.2, 0.6 } } } }, 7 }
Paths = { { ID = 2, Spline = { { Pos = { 0, 0 } }, { Pos = { 0/0, 1/0 } } } }, { Spline = { 1 } } }
Objects = { { Type = "slider", Path = { ID = 2 }, Volumes = { { ID = 1, Correct = 1 }, { ID = 1 } } },
            { Type = "SWAP", Vis = "item", idle = "x\"y", Volumes = { { ID = 1 } } },
            { Type = "pivot", Vis = "biped", InitialRotation = -1e30, SnapAngle = 1e-30 },
            { Type = "spin", Friction = -5, Vis = "sprite", moving = "a.png" } }
