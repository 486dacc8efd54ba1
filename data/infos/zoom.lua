-- The magnifying glass over the garden pond: the frog in the pond shows
-- only through it. The sundial rings' magnifier follows the pointer over
-- the dial (the minigame's "ui_zoom" moves it).
Zoom = {
  {
    Name = "garden_pond",
    Image = "rooms/garden/lens_frame.png",
    Mask = "rooms/garden/lens_mask.png",
    Scale = { 2, 2 },
    Distortion = 0.15,
    HiddenItems = "pond_frog",
  },
  {
    Name = "sundial_rings",
    Image = "rooms/garden/lens_frame.png",
    Mask = "rooms/garden/lens_mask.png",
    Scale = { 2, 2 },
  },
  -- The magnifiers of the desk's and the wall compartment's zoomed games.
  {
    Name = "study_desk",
    Image = "rooms/garden/lens_frame.png",
    Mask = "rooms/garden/lens_mask.png",
    Scale = { 2, 2 },
  },
  {
    Name = "cu_study_compartment",
    Image = "rooms/garden/lens_frame.png",
    Mask = "rooms/garden/lens_mask.png",
    Scale = { 2, 2 },
  },
}
