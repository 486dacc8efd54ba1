-- The study's book switch: the red book on the bookshelf's top shelf tips
-- out and back when clicked (a "videoswitch" layer plays it once per
-- click); the click's own actions (the item's OnUse) run when it is back.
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
      Type = "sprite", Name = "book", ID = 0, Pos = { 0.374817, 0.28125 }, Vis = "sprite",
      VisImage = "rooms/study/lever_book.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.374817, 0.28125 }, Rotation = 0, Image = "rooms/study/lever_book.png",
           TriggerSound = "dial_click", Easing2 = "sine[out]" },
         { Frame = 12, Pos = { 0.368, 0.287 }, Rotation = -30, Image = "rooms/study/lever_book.png" },
         { Frame = 24, Pos = { 0.368, 0.287 }, Rotation = -30, Image = "rooms/study/lever_book.png",
           Easing2 = "sine[in]" },
         { Frame = 36, Pos = { 0.374817, 0.28125 }, Rotation = 0, Image = "rooms/study/lever_book.png" },
      },
   },
}
