-- The ambience of the rooms (their Ambient and AmbientSet in room.lua): a
-- loop faded in when the room is entered, footsteps, and random effects
-- every IntervalMin to IntervalMax seconds, each optionally only while its
-- keyword condition in brackets holds.
AmbientSFX = {
  {
    Name = "cottage_indoor",
    AmbientLoop = "hearth_crackle",
    IntervalMin = 12.0,
    IntervalMax = 25.0,
    SFXSet = "clock_chime",
  },
  {
    Name = "garden_day",
    AmbientLoop = "wind_day",
    Footstep = "gravel",
    FootstepC = 1,
    SFXSet = "bird_call",
    SFX_1 = "bird_call[!flower_bed_dug]",
  },
  {
    Name = "garden_night",
    AmbientLoop = "crickets_night",
    Footstep = "gravel",
    FootstepC = 2,
    FootstepInterval = 0.4,
    IntervalMin = 8.0,
    IntervalMax = 16.0,
    SFXSet = "owl_hoot",
  },
}
