-- The tide creeping up the shell table's sand in three steps, one for each
-- pair the only-pair game finds (infos/videoanim.lua stops it at frames 20,
-- 40 and 60).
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
      Type = "sprite", Name = "wave", ID = 0, Pos = { 0.2, 0.83 }, Vis = "sprite",
      VisImage = "rooms/garden_shells/tide.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.2, 0.83 }, Color = { 1, 1, 1, 0.3 }, Image = "rooms/garden_shells/tide.png" },
         { Frame = 20, Pos = { 0.4, 0.83 }, Color = { 1, 1, 1, 0.6 }, Image = "rooms/garden_shells/tide.png" },
         { Frame = 40, Pos = { 0.6, 0.83 }, Color = { 1, 1, 1, 0.8 }, Image = "rooms/garden_shells/tide.png" },
         { Frame = 60, Pos = { 0.8, 0.83 }, Color = { 1, 1, 1, 1 }, Image = "rooms/garden_shells/tide.png" },
      },
   },
}
