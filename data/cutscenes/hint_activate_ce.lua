-- The bonus chapter's hint clockwork springing as it gives a hint.
-- The clip "video/hint_activate_ce.ogv" fills the hint button's clip place; the
-- interface decides whether it loops.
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
      Type = "ogv", Name = "hint_activate_ce", ID = 0, Pos = { 0.021, 0.025 }, Vis = "ogv", VisImage = "hint_activate_ce",
      Timeline =
      {
         { Frame = 0, Pos = { 0.021, 0.025 }, Scale = 0.8, IsVisible = true, Image = "hint_activate_ce" },
         { Frame = 30, Pos = { 0.021, 0.025 }, Scale = 0.8, Image = "hint_activate_ce" },
      },
   },
}
