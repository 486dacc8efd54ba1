-- The lighthouse works' step 2 jamming: its wheel shudders and stops.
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
      Type = "sprite", Name = "works", ID = 0, Pos = { 0.48536, 0.31250 }, Vis = "sprite",
      VisImage = "rooms/mg_lighthouse_works/works_bad.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.48536, 0.31250 }, Rotation = 0, Image = "rooms/mg_lighthouse_works/works_bad.png" },
         { Frame = 20, Pos = { 0.48536, 0.31250 }, Rotation = 8, Image = "rooms/mg_lighthouse_works/works_bad.png" },
      },
   },
}
