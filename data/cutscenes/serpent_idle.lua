-- The sea serpent sways and casts, its scales reddening.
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
      Type = "sprite", Name = "serpent", ID = 0, Pos = { 0.18302, 0.33956 }, Vis = "sprite",
      VisImage = "rooms/mg_serpent_fight/serpent.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.18302, 0.33956 }, Scale = 1.400, Rotation = -3.0, Color = { 1.00, 1.00, 1.00, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 30, Pos = { 0.18302, 0.36356 }, Scale = 1.400, Rotation = 3.0, Color = { 1.00, 0.94, 0.94, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 60, Pos = { 0.18302, 0.33956 }, Scale = 1.400, Rotation = -3.0, Color = { 1.00, 0.88, 0.88, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 90, Pos = { 0.18302, 0.36356 }, Scale = 1.400, Rotation = 3.0, Color = { 1.00, 0.81, 0.81, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 120, Pos = { 0.18302, 0.33956 }, Scale = 1.400, Rotation = -3.0, Color = { 1.00, 0.75, 0.75, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 150, Pos = { 0.18302, 0.36356 }, Scale = 1.400, Rotation = 3.0, Color = { 1.00, 0.69, 0.69, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 180, Pos = { 0.18302, 0.33956 }, Scale = 1.400, Rotation = -3.0, Color = { 1.00, 0.62, 0.62, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 210, Pos = { 0.18302, 0.36356 }, Scale = 1.400, Rotation = 3.0, Color = { 1.00, 0.56, 0.56, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
         { Frame = 240, Pos = { 0.18302, 0.33956 }, Scale = 1.400, Rotation = -3.0, Color = { 1.00, 0.50, 0.50, 1.00 },
           Image = "rooms/mg_serpent_fight/serpent.png", Easing1 = "sine[inout]" },
      },
   },
}
