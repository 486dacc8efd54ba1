-- The lantern dips and dims after a shot and comes up bright again.
-- Written by tools/animgen.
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
      Type = "sprite", Name = "lantern", ID = 0, Pos = { 0.50000, 0.86000 }, Vis = "sprite",
      VisImage = "rooms/mg_serpent_fight/lantern.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.50000, 0.86000 }, Scale = 1.000, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/lantern.png", Easing1 = "sine[inout]" },
         { Frame = 6, Pos = { 0.50000, 0.93000 }, Scale = 0.900, Rotation = -10.0, Color = { 0.50, 0.50, 0.50, 1.00 },
           Image = "rooms/mg_serpent_fight/lantern.png", Easing1 = "sine[inout]" },
         { Frame = 18, Pos = { 0.50000, 0.86000 }, Scale = 1.000, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/lantern.png", Easing1 = "sine[inout]" },
      },
   },
}
