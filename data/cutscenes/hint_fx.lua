-- The flash over the hint button when the hint is charged again.
-- The clip "video/hint_fx.ogv" fills the hint button's clip place; the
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
      Type = "ogv", Name = "hint_fx", ID = 0, Pos = { 0.021, 0.025 }, Vis = "ogv", VisImage = "hint_fx",
      Timeline =
      {
         { Frame = 0, Pos = { 0.021, 0.025 }, Scale = 0.8, IsVisible = true, Image = "hint_fx" },
         { Frame = 30, Pos = { 0.021, 0.025 }, Scale = 0.8, Image = "hint_fx" },
      },
   },
}
