-- The ambience of the rooms (their Ambient and AmbientSet in room.lua): a
-- loop faded in when the room is entered, footsteps, and random effects
-- every IntervalMin to IntervalMax seconds, each optionally only while its
-- keyword condition in brackets holds.
AmbientSFX = {
  {
    -- The hall's wall clock ticks on; it chimes now and then, and the
    -- keeper's steps sound on the boards as the hall is entered.
    Name = "hall_indoor",
    AmbientLoop = "clock_tick",
    Footstep = "footstep",
    FootstepC = 3,
    FootstepInterval = 0.4,
    IntervalMin = 5.0,
    IntervalMax = 10.0,
    SFXSet = "clock_chime",
  },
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
    -- The birds keep away once the flower bed is dug up.
    SFXSet = "bird_call[!flower_bed_dug]",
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
