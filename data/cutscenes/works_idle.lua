-- A video layer of the lighthouse works before a step plays on it.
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
         { Frame = 1, Pos = { 0.26574, 0.31250 }, Rotation = 90, Image = "rooms/mg_lighthouse_works/works_ok.png" },
      },
   },
}
