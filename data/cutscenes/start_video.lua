-- The main menu's start video: the three-second clip "video/start.ogv"
-- filling the window, fading in over its first quarter second. It plays
-- once before play begins; a click on the menu cuts it short.
VideoSettings =
{
   NativeWidth = 1366,
   NativeHeight = 768,
   Looping = false,
   CanSkip = true,
}
VideoObjects =
{
   {
      Type = "ogv", Name = "start", ID = 0, Pos = { 0.5, 0.5 }, Vis = "ogv", VisImage = "start",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.5 }, Scale = 4.27, Color = { 1, 1, 1, 0 }, IsVisible = true, Image = "start" },
         { Frame = 15, Pos = { 0.5, 0.5 }, Scale = 4.27, Color = { 1, 1, 1, 1 }, Image = "start" },
         { Frame = 180, Pos = { 0.5, 0.5 }, Scale = 4.27, Color = { 1, 1, 1, 1 }, Image = "start" },
      },
   },
}
