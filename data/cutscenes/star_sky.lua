-- The crescent moon over the star chart's constellation: it rises over the
-- sky in three steps, one for each star laid (infos/videoanim.lua stops it
-- at frames 20, 40 and 60; the chart waits while it moves).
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
      Type = "sprite", Name = "moon", ID = 0, Pos = { 0.28, 0.72 }, Vis = "sprite",
      VisImage = "rooms/mg_star_match/moon.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.28, 0.72 }, Scale = 0.7, Color = { 1, 1, 1, 0.35 }, Image = "rooms/mg_star_match/moon.png" },
         { Frame = 20, Pos = { 0.30, 0.44 }, Scale = 0.8, Color = { 1, 1, 1, 0.6 }, Image = "rooms/mg_star_match/moon.png" },
         { Frame = 40, Pos = { 0.45, 0.25 }, Scale = 0.9, Color = { 1, 1, 1, 0.8 }, Image = "rooms/mg_star_match/moon.png" },
         { Frame = 60, Pos = { 0.70, 0.25 }, Scale = 1.0, Color = { 1, 1, 1, 1 }, Image = "rooms/mg_star_match/moon.png" },
      },
   },
}
