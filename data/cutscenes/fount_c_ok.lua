-- The canal fountain's third basin filling: its spout runs.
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
      Type = "sprite", Name = "fount", ID = 0, Pos = { 0.70498, 0.31250 }, Vis = "sprite",
      VisImage = "rooms/mg_canal_fountain/fount_ok.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.70498, 0.31250 }, Rotation = 0, Image = "rooms/mg_canal_fountain/fount_ok.png" },
         { Frame = 20, Pos = { 0.70498, 0.31250 }, Rotation = 0, Image = "rooms/mg_canal_fountain/fount_ok.png" },
      },
   },
}
