-- A fishing boat drifting along the night garden's horizon and back,
-- rocking on the swell; the masthead lamp (infos/video_sync.lua) rides it.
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
      Type = "sprite", Name = "boat", ID = 0, Pos = { 0.31, 0.5130 }, Size = { 0.03514, 0.03646 }, Vis = "sprite",
      VisImage = "rooms/garden/boat.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.31, 0.5130 }, Rotation = 0, Color = { 1, 1, 1, 0 }, Image = "rooms/garden/boat.png" },
         { Frame = 10, Pos = { 0.3145, 0.5130 }, Rotation = 1, Color = { 1, 1, 1, 1 }, Image = "rooms/garden/boat.png" },
         { Frame = 150, Pos = { 0.38, 0.5130 }, Rotation = 6, Image = "rooms/garden/boat.png" },
         { Frame = 300, Pos = { 0.45, 0.5130 }, Rotation = 0, Image = "rooms/garden/boat.png" },
         { Frame = 450, Pos = { 0.38, 0.5130 }, Rotation = -6, Image = "rooms/garden/boat.png" },
         { Frame = 600, Pos = { 0.31, 0.5130 }, Rotation = 0, Color = { 1, 1, 1, 1 }, Image = "rooms/garden/boat.png" },
      },
   },
}
