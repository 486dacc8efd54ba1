-- The sample game's sound map: which names are music (streamed from the
-- "music/" folder beside the program), stings (played once in place of the
-- music), pause stings (after which the music goes on where it was) and
-- loops, which sound events may not overlap themselves ("unique") or cut
-- themselves short on a repeat ("interrupt"), and the music sets: a set
-- plays one of its stings, if it has any, then its tracks one after the
-- other from a random first one. Every sound-bank name that is no loop here
-- is a sound event.
SoundMap = {
  -- The main menu.
  { Name = "theme_main", Type = "music", Set = "main_menu" },
  { Name = "menu_nocturne", Type = "music", Set = "main_menu" },
  -- The credits: the small tracker tune ("music/theme_tracker.mod").
  { Name = "theme_tracker", Type = "music", Set = "credits" },
  -- The cottage's hall and study.
  { Name = "cottage_theme", Type = "music", Set = "cottage" },
  { Name = "cottage_hearth", Type = "music", Set = "cottage" },
  -- The garden.
  { Name = "garden_theme", Type = "music", Set = "garden" },
  -- The hidden-object scene at the study desk opens with a sting.
  { Name = "search_theme", Type = "music", Set = "search" },
  { Name = "sting_found", Type = "sting", Set = "search" },
  -- Played over the room's music when the lighthouse lamp burns again.
  { Name = "sting_discovery", Type = "sting_pause" },

  { Name = "lamp_flicker", Type = "loop" },
  { Name = "dial_ratchet", Type = "loop" },
  { Name = "hearth_crackle", Type = "loop" },
  { Name = "wind_day", Type = "loop" },
  { Name = "clock_tick", Type = "loop" },
  { Name = "crickets_night", Type = "loop" },

  { Name = "item_hint", Type = "unique" },
  { Name = "shell_chime", Type = "unique" },
  { Name = "item_pickup", Type = "interrupt" },
  { Name = "dial_click", Type = "interrupt" },
}
