-- The lighthouse works' step 1 running right: its wheel turns a quarter.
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
      Type = "sprite", Name = "works", ID = 0, Pos = { 0.26574, 0.31250 }, Vis = "sprite",
      VisImage = "rooms/mg_lighthouse_works/works_ok.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.26574, 0.31250 }, Rotation = 0, Image = "rooms/mg_lighthouse_works/works_ok.png" },
         { Frame = 20, Pos = { 0.26574, 0.31250 }, Rotation = 90, Image = "rooms/mg_lighthouse_works/works_ok.png" },
      },
   },
}
