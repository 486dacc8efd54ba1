-- A glint over the study's globe, shown by the book switch: a star grows
-- and fades while sparks rise, and its last key hides the layer again, so
-- that the next pull of the book plays it from the start.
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
      Type = "partsys", Name = "sparks", ID = 0, Pos = { 0.32943, 0.76823 }, Size = { 0.04, 0.04 }, Vis = "p2d",
      VisImage = "effects/sparkle.p2d",
      Timeline =
      {
         { Frame = 0, Pos = { 0.32943, 0.76823 }, Image = "effects/sparkle.p2d" },
         { Frame = 60, Pos = { 0.32943, 0.70 }, Image = "effects/sparkle.p2d" },
      },
   },
   {
      Type = "sprite", Name = "star", ID = 1, Pos = { 0.32943, 0.76823 }, Vis = "sprite",
      VisImage = "rooms/study/glint.png",
      Timeline =
      {
         { Frame = 0, Pos = { 0.32943, 0.76823 }, Scale = 0.3, Color = { 1, 1, 1, 0 }, Image = "rooms/study/glint.png",
           Easing3 = "sine[out]" },
         { Frame = 15, Pos = { 0.32943, 0.76823 }, Scale = 1.6, Rotation = 45, Color = { 1, 1, 1, 1 },
           Image = "rooms/study/glint.png" },
         { Frame = 45, Pos = { 0.32943, 0.76823 }, Scale = 1.3, Rotation = 90, Color = { 1, 1, 1, 1 },
           Image = "rooms/study/glint.png" },
         { Frame = 60, Pos = { 0.32943, 0.76823 }, Scale = 0.8, Rotation = 120, Color = { 1, 1, 1, 0 },
           Image = "rooms/study/glint.png", TriggerEvent = "HIDE_ITEM[$study_glint]" },
      },
   },
}
