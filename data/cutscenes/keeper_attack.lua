-- The keeper casts: his spell flies across to the serpent.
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
      Type = "sprite", Name = "keeper", ID = 0, Pos = { 0.84919, 0.72917 }, Vis = "sprite",
      VisImage = "rooms/mg_serpent_fight/keeper.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.84919, 0.72917 }, Scale = 1.200, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/keeper.png", Easing1 = "sine[inout]" },
         { Frame = 10, Pos = { 0.82919, 0.72917 }, Scale = 1.200, Rotation = -8.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/keeper.png", Easing1 = "sine[inout]" },
         { Frame = 45, Pos = { 0.84919, 0.72917 }, Scale = 1.200, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/keeper.png", Easing1 = "sine[inout]" },
      },
   },
   {
      Type = "sprite", Name = "spell", ID = 1, Pos = { 0.77919, 0.64917 }, Vis = "sprite",
      VisImage = "rooms/mg_serpent_fight/spell.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.77919, 0.64917 }, Scale = 0.500, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 0.00 },
           Image = "rooms/mg_serpent_fight/spell.png", Easing1 = "sine[inout]" },
         { Frame = 10, Pos = { 0.77919, 0.64917 }, Scale = 1.200, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/spell.png", Easing1 = "sine[inout]" },
         { Frame = 30, Pos = { 0.18302, 0.35156 }, Scale = 1.600, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/spell.png", Easing1 = "sine[inout]" },
         { Frame = 45, Pos = { 0.18302, 0.35156 }, Scale = 2.400, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 0.00 },
           Image = "rooms/mg_serpent_fight/spell.png", Easing1 = "sine[inout]" },
      },
   },
}
