-- The hint button's clockwork winding up while the hint recharges.
-- The clip "video/hint_charging.ogv" fills the hint button's clip place; the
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
      Type = "ogv", Name = "hint_charging", ID = 0, Pos = { 0.021, 0.025 }, Vis = "ogv", VisImage = "hint_charging",
      Timeline =
      {
         { Frame = 0, Pos = { 0.021, 0.025 }, Scale = 0.8, IsVisible = true, Image = "hint_charging" },
         { Frame = 60, Pos = { 0.021, 0.025 }, Scale = 0.8, Image = "hint_charging" },
      },
   },
}
