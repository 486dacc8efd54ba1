-- The swirl over a spread's photo while it trades places with another: a
-- glow that turns once and fades, played on each of the two photos.
VideoSettings =
{
   NativeWidth = 1366,
   NativeHeight = 768,
   Looping = false,
   CanSkip = false,
}
VideoObjects =
{
   {
      Type = "sprite", Name = "swirl", ID = 0, Pos = { 0.45, 0.42 }, Vis = "sprite",
      VisImage = "effects/spark.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.45, 0.42 }, Rotation = 0, Scale = 4.0, Image = "effects/spark.png" },
         { Frame = 24, Pos = { 0.45, 0.42 }, Rotation = 360, Scale = 1.0, Image = "effects/spark.png" },
      },
   },
}
