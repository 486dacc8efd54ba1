-- The ink transition's wash: a dark veil over the room's picture that
-- thins away while the blots spread.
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
      Type = "sprite", Name = "wash", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite",
      VisImage = "ui_img/black_bg.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.5 }, Color = { 1, 1, 1, 0.5 }, Image = "ui_img/black_bg.png" },
         { Frame = 45, Pos = { 0.5, 0.5 }, Color = { 1, 1, 1, 0 }, Image = "ui_img/black_bg.png" },
      },
   },
}
