-- From the second round on the serpent also lashes with its tail, twice.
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
         { Frame = 0, Pos = { 0.18302, 0.35156 }, Scale = 1.400, Rotation = 0.0, Color = { 1.00, 0.60, 0.60, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 10, Pos = { 0.26302, 0.35156 }, Scale = 1.400, Rotation = -18.0, Color = { 1.00, 0.30, 0.30, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 20, Pos = { 0.18302, 0.35156 }, Scale = 1.400, Rotation = 0.0, Color = { 1.00, 0.60, 0.60, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 30, Pos = { 0.26302, 0.35156 }, Scale = 1.400, Rotation = -18.0, Color = { 1.00, 0.30, 0.30, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 45, Pos = { 0.18302, 0.35156 }, Scale = 1.400, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
      },
   },
}
