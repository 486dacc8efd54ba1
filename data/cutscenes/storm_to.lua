-- The garden comes out of the storm: the clouds drift off to the right and
-- thin away while the garden shows through.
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
      Type = "sprite", Name = "clouds", ID = 0, Pos = { 0.5, 0.12 }, Vis = "sprite",
      VisImage = "rooms/garden/clouds.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.12 }, Color = { 1, 1, 1, 1 }, Image = "rooms/garden/clouds.png",
           Easing1 = "sine[in]" },
         { Frame = 30, Pos = { 0.8, 0.08 }, Color = { 1, 1, 1, 0 }, Image = "rooms/garden/clouds.png" },
      },
   },
}
