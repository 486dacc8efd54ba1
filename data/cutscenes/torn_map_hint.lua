-- The torn map's hint: its six pieces glide in from where they lie
-- scattered and settle into their places, two rows of three, over two
-- seconds, then rest a moment. A click skips it. Places are fractions of
-- the 800 x 600 frame, which the screen shows whole in its middle.
VideoSettings = { NativeWidth = 800, NativeHeight = 600, Looping = false, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "piece1", ID = 0, Pos = { 0.20, 0.80 }, Vis = "sprite", VisImage = "rooms/mg_torn_map/map_1.png",
    Timeline = { { Frame = 0, Pos = { 0.20, 0.80 }, Rotation = 90, Scale = 0.73, Image = "rooms/mg_torn_map/map_1.png" },
                 { Frame = 60, Pos = { 0.383, 0.292 }, Rotation = 0, Scale = 0.73 }, { Frame = 75, Pos = { 0.383, 0.292 }, Scale = 0.73 } } },
  { Type = "sprite", Name = "piece2", ID = 1, Pos = { 0.80, 0.75 }, Vis = "sprite", VisImage = "rooms/mg_torn_map/map_2.png",
    Timeline = { { Frame = 0, Pos = { 0.80, 0.75 }, Rotation = 180, Scale = 0.73, Image = "rooms/mg_torn_map/map_2.png" },
                 { Frame = 60, Pos = { 0.500, 0.292 }, Rotation = 0, Scale = 0.73 }, { Frame = 75, Pos = { 0.500, 0.292 }, Scale = 0.73 } } },
  { Type = "sprite", Name = "piece3", ID = 2, Pos = { 0.30, 0.70 }, Vis = "sprite", VisImage = "rooms/mg_torn_map/map_3.png",
    Timeline = { { Frame = 0, Pos = { 0.30, 0.70 }, Rotation = 270, Scale = 0.73, Image = "rooms/mg_torn_map/map_3.png" },
                 { Frame = 60, Pos = { 0.617, 0.292 }, Rotation = 0, Scale = 0.73 }, { Frame = 75, Pos = { 0.617, 0.292 }, Scale = 0.73 } } },
  { Type = "sprite", Name = "piece4", ID = 3, Pos = { 0.70, 0.85 }, Vis = "sprite", VisImage = "rooms/mg_torn_map/map_4.png",
    Timeline = { { Frame = 0, Pos = { 0.70, 0.85 }, Rotation = 90, Scale = 0.73, Image = "rooms/mg_torn_map/map_4.png" },
                 { Frame = 60, Pos = { 0.383, 0.448 }, Rotation = 0, Scale = 0.73 }, { Frame = 75, Pos = { 0.383, 0.448 }, Scale = 0.73 } } },
  { Type = "sprite", Name = "piece5", ID = 4, Pos = { 0.15, 0.60 }, Vis = "sprite", VisImage = "rooms/mg_torn_map/map_5.png",
    Timeline = { { Frame = 0, Pos = { 0.15, 0.60 }, Rotation = 180, Scale = 0.73, Image = "rooms/mg_torn_map/map_5.png" },
                 { Frame = 60, Pos = { 0.500, 0.448 }, Rotation = 0, Scale = 0.73 }, { Frame = 75, Pos = { 0.500, 0.448 }, Scale = 0.73 } } },
  { Type = "sprite", Name = "piece6", ID = 5, Pos = { 0.85, 0.65 }, Vis = "sprite", VisImage = "rooms/mg_torn_map/map_6.png",
    Timeline = { { Frame = 0, Pos = { 0.85, 0.65 }, Rotation = 270, Scale = 0.73, Image = "rooms/mg_torn_map/map_6.png" },
                 { Frame = 60, Pos = { 0.617, 0.448 }, Rotation = 0, Scale = 0.73 }, { Frame = 75, Pos = { 0.617, 0.448 }, Scale = 0.73 } } },
}
