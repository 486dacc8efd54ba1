-- How the screen changes between the rooms: the three cottage rooms fade
-- into each other both ways, and the desk zooms in from the study.
Transitions = {
  { RoomFrom = "hall", RoomTo = "study", CustomTransitionName = "xfade", Duration = 0.8, IsTwoWay = true },
  {
    RoomFrom = "hall",
    RoomTo = "garden",
    CustomTransitionName = "fade",
    Sound = "door_outside",
    Duration = 1.0,
    IsTwoWay = true,
  },
  { RoomFrom = "study", RoomTo = "garden", CustomTransitionName = "fade", Duration = 1.0, IsTwoWay = true },
  {
    RoomFrom = "study",
    RoomTo = "study_desk",
    CustomTransitionName = "zoom",
    Duration = 0.6,
    Params = "scale[1.5], pos[(0.4, 0.6)]",
  },
  { RoomFrom = "study_desk", RoomTo = "study", CustomTransitionName = "fade", Duration = 0.5, SpeedUp = 2 },
}
