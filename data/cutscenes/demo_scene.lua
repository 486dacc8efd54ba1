-- The sample keyframed scene: the night sky, a lantern drifting across on a
-- spline with sparks trailing from it, falling snow, and the sample clip
-- in a small window. It plays as a splash page while the game starts.
-- Every keyframe names its object's picture, particle file or clip: a
-- keyframe without one leaves the object showing nothing. The sky is a
-- small gradient picture scaled over the whole screen.
VideoSettings =
{
   NativeWidth = 800,
   NativeHeight = 600,
   Looping = false,
   CanSkip = true,
}
VideoObjects =
{
   {
      Type = "sprite", Name = "sky", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "backgrounds/sky.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.5 }, Scale = { 100, 75 }, Color = { 1, 1, 1, 1 }, Image = "backgrounds/sky.png" },
         { Frame = 60, Pos = { 0.5, 0.5 }, Scale = { 105, 79 }, Color = { 0.8, 0.8, 1, 1 }, Image = "backgrounds/sky.png" },
      },
   },
   {
      Type = "ogv", Name = "clip", ID = 1, Pos = { 0.78, 0.25 }, Vis = "ogv", VisImage = "intro",
      Timeline =
      {
         { Frame = 0, Pos = { 0.78, 0.25 }, Scale = 0.6, Color = { 1, 1, 1, 0 }, IsVisible = true, Image = "intro" },
         { Frame = 20, Pos = { 0.78, 0.25 }, Scale = 0.6, Color = { 1, 1, 1, 1 }, Image = "intro" },
         { Frame = 60, Pos = { 0.78, 0.25 }, Scale = 0.6, Color = { 1, 1, 1, 1 }, Image = "intro" },
      },
   },
   {
      Type = "sprite", Name = "lantern", ID = 2, Pos = { 0.15, 0.6 }, Vis = "sprite",
      VisImage = "backgrounds/lantern.png", UseSpline = 1,
      Timeline =
      {
         { Frame = 0, Pos = { 0.15, 0.65 }, Rotation = -10, Image = "backgrounds/lantern.png", TriggerEvent = "lantern_up" },
         { Frame = 30, Pos = { 0.45, 0.45 }, Rotation = 0, Image = "backgrounds/lantern.png",
           TriggerSound = "ui_message", Easing1 = "sine[inout]" },
         { Frame = 60, Pos = { 0.75, 0.6 }, Rotation = 10, Image = "backgrounds/lantern.png", IsFlipped = true },
      },
   },
   {
      Type = "partsys", Name = "sparks", ID = 3, Pos = { 0.15, 0.65 }, Size = { 0.04, 0.04 }, Vis = "p2d",
      VisImage = "effects/sparkle.p2d", UseSpline = 1,
      Timeline =
      {
         { Frame = 0, Pos = { 0.15, 0.7 }, Image = "effects/sparkle.p2d" },
         { Frame = 30, Pos = { 0.45, 0.5 }, Image = "effects/sparkle.p2d" },
         { Frame = 60, Pos = { 0.75, 0.65 }, Image = "effects/sparkle.p2d" },
      },
   },
   {
      Type = "partsys", Name = "snow", ID = 4, Pos = { 0.5, 0.0 }, Size = { 0.9, 0.02 }, Vis = "p2d",
      VisImage = "effects/snowfall.p2d",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.0 }, Image = "effects/snowfall.p2d" },
         { Frame = 60, Pos = { 0.53, 0.0 }, Image = "effects/snowfall.p2d" },
      },
   },
}
