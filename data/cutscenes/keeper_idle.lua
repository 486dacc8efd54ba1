-- The keeper stands his ground, breathing.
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
         { Frame = 30, Pos = { 0.84919, 0.72517 }, Scale = 1.224, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/keeper.png", Easing1 = "sine[inout]" },
         { Frame = 60, Pos = { 0.84919, 0.72917 }, Scale = 1.200, Rotation = 0.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/keeper.png", Easing1 = "sine[inout]" },
      },
   },
}
