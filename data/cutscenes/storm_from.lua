-- The study goes dark under a storm on the way out to the garden: lightning
-- lights the sky twice, the second time brighter, while the room blacks out.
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
      Type = "sprite", Name = "flash", ID = 0, Pos = { 0.5, 0.3 }, Vis = "sprite",
      VisImage = "rooms/garden/flash.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.3 }, Color = { 1, 1, 1, 0 }, Image = "rooms/garden/flash.png" },
         { Frame = 5, Pos = { 0.5, 0.3 }, Color = { 1, 1, 1, 0.6 }, Image = "rooms/garden/flash.png" },
         { Frame = 10, Pos = { 0.5, 0.3 }, Color = { 1, 1, 1, 0 }, Image = "rooms/garden/flash.png" },
         { Frame = 16, Pos = { 0.5, 0.3 }, Color = { 1, 1, 1, 1 }, Image = "rooms/garden/flash.png",
           Easing3 = "sine[out]" },
         { Frame = 30, Pos = { 0.5, 0.3 }, Color = { 1, 1, 1, 0 }, Image = "rooms/garden/flash.png" },
      },
   },
}
