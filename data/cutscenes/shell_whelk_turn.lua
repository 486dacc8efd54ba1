-- A whelk card of the shell table's trading memory turned up: its shell
-- swells over the middle of the table and fades, and the card shows it.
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
      Type = "sprite", Name = "shell", ID = 0, Pos = { 0.5, 0.5 }, Vis = "sprite",
      VisImage = "rooms/garden_shells/shell_whelk.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.5, 0.5 }, Scale = 0.6, Color = { 1, 1, 1, 0 }, Image = "rooms/garden_shells/shell_whelk.png",
           Easing1 = "sine[out]" },
         { Frame = 6, Pos = { 0.5, 0.5 }, Scale = 1.4, Color = { 1, 1, 1, 1 }, Image = "rooms/garden_shells/shell_whelk.png" },
         { Frame = 18, Pos = { 0.5, 0.5 }, Scale = 1.8, Color = { 1, 1, 1, 0 }, Image = "rooms/garden_shells/shell_whelk.png" },
      },
   },
}
