-- The serpent lunges at the keeper and draws back.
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
         { Frame = 15, Pos = { 0.30302, 0.40156 }, Scale = 1.540, Rotation = 12.0, Color = { 1.00, 0.40, 0.40, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 45, Pos = { 0.18302, 0.35156 }, Scale = 1.400, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
      },
   },
}
