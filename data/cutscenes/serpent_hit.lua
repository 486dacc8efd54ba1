-- The keeper's spell strikes the serpent: it flashes and recoils.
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
      Type = "sprite", Name = "serpent", ID = 0, Pos = { 0.18302, 0.35156 }, Vis = "sprite",
      VisImage = "rooms/mg_serpent_fight/serpent.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.18302, 0.35156 }, Scale = 1.400, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 6, Pos = { 0.15302, 0.33156 }, Scale = 1.330, Rotation = -10.0, Color = { 1.00, 1.00, 1.00, 0.50 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 20, Pos = { 0.16302, 0.35156 }, Scale = 1.400, Rotation = 6.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 45, Pos = { 0.18302, 0.35156 }, Scale = 1.400, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
      },
   },
}
