VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "box", ID = 5, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "box.png",
    Timeline = { { Frame = -5, TriggerEvent = "start" }, { Frame = 30 }, { Frame = 2147483647, TriggerEvent = "end" } } },
}
