-- How the screen changes between the rooms, one row for each way: the hall
-- and the study cross-fade in, and the study turns back to the hall like a
-- page; the view walks right from the hall past the cottage wall into the
-- garden (a click hurries it), and ink spreads over the hall from the garden; a
-- storm blacks the study out into the garden, and the study grows back in
-- from the garden. The desk fades back into the study.
Transitions = {
  { RoomFrom = "hall", RoomTo = "study", CustomTransitionName = "crossfade", Duration = 0.8 },
  { RoomFrom = "study", RoomTo = "hall", CustomTransitionName = "book_reverse" },
  {
    RoomFrom = "hall",
    RoomTo = "garden",
    CustomTransitionName = "natural_panr",
    IntermediateSprite = "rooms/garden/cottage_pan.png",
    Sound = "door_outside",
    Duration = 1.5,
    SpeedUp = 3,
  },
  -- Into the hall the ink spreads over its door and rug (infos/inkblot_transition.lua).
  { RoomFrom = "garden", RoomTo = "hall", CustomTransitionName = "inkblot", IntermediateSprite = "ink_hall",
    Sound = "door_outside", Duration = 1.0 },
  { RoomFrom = "study", RoomTo = "garden", CustomTransitionName = "blackout", IntermediateSprite = "storm", Duration = 1.0 },
  {
    RoomFrom = "garden",
    RoomTo = "study",
    CustomTransitionName = "fadescalein",
    Duration = 1.0,
    Params = "scale[1.3]",
  },
  { RoomFrom = "study_desk", RoomTo = "study", CustomTransitionName = "fade", Duration = 0.5, SpeedUp = 2 },
}
