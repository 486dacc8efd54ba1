-- The bonus chapter's hint clockwork ticking over, the hint charged.
-- The clip "video/hint_charged_ce.ogv" fills the hint button's clip place; the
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
      Type = "ogv", Name = "hint_charged_ce", ID = 0, Pos = { 0.021, 0.025 }, Vis = "ogv", VisImage = "hint_charged_ce",
      Timeline =
      {
         { Frame = 0, Pos = { 0.021, 0.025 }, Scale = 0.8, IsVisible = true, Image = "hint_charged_ce" },
         { Frame = 60, Pos = { 0.021, 0.025 }, Scale = 0.8, Image = "hint_charged_ce" },
      },
   },
}
