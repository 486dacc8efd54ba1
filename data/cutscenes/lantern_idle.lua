-- The keeper's lantern glows, ready to shoot.
-- Written by tools/animgen.
VideoSettings =
{
   NativeWidth = 1366,
   NativeHeight = 768,
   Looping = true,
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
         { Frame = 15, Pos = { 0.50000, 0.86000 }, Scale = 1.000, Rotation = 0.0, Color = { 1.00, 1.00, 0.85, 1.00 },
           Image = "rooms/mg_serpent_fight/lantern.png", Easing1 = "sine[inout]" },
         { Frame = 30, Pos = { 0.50000, 0.86000 }, Scale = 1.000, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/lantern.png", Easing1 = "sine[inout]" },
      },
   },
}
