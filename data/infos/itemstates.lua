-- The states of the room objects. State names are global: the three chest
-- dials share theirs. A "Keywords" pair condition:state moves an object
-- into the state once the condition holds. A state's "Description" is what
-- the object says of itself while in it, in place of its item's.
ItemStates = {
  -- The hall's door to the study: shut, it rattles; once the keyword
  -- door_unlocked is set it swings open, and then a click leads through.
  {
    Name = "door_closed",
    OnLeftClick = "study_door_rattle",
    Keywords = "door_unlocked:door_open",
  },
  {
    Name = "door_open",
    Description = "ITEM_STUDY_DOOR_OPEN",
    Image = "+_open",
    OnChangeTo = "study_door_swings",
    OnLeftClick = "GO_ROOM[study]",
    Duration = 0.8,
  },
  -- The hall's drawer: a click (allowed only with the study key at hand)
  -- pulls it open; open, it is done with and takes no more clicks.
  {
    Name = "hall_drawer_locked",
    LeftClick = "hall_drawer_open",
  },
  {
    Name = "hall_drawer_open",
    Description = "ITEM_HALL_DRAWER_OPEN",
    Image = "+_open",
    OnChangeTo = "hall_drawer_opens",
    Duration = 0.4,
  },
  -- The chimney's smoke: calm, and billowing once the lamp is lit.
  {
    Name = "chimney_calm",
    Keywords = "lamp_lit:chimney_billow",
  },
  {
    Name = "chimney_billow",
    Image = "billow",
  },
  -- The hall's map: a click zooms onto it.
  {
    Name = "map_scroll_rolled",
    OnLeftClick = "map_scroll_look",
  },
  {
    Name = "sea_chest_closed",
    Keywords = "chest_lock_done:sea_chest_open",
    -- A click goes to the chest's lock (its OnUse), not to the state.
    PassiveState = true,
  },
  {
    Name = "sea_chest_open",
    Description = "ITEM_SEA_CHEST_OPEN",
    Image = "+_open",
    -- The lamp's prerequisite asks for the chest in its correct state.
    IsCorrect = true,
    OnChangeTo = "sea_chest_creaks",
  },
  -- The study's wall lever turns like a dial between 30 and 120 degrees and
  -- settles on one of four steps when let go; a turn of it opens the wall
  -- compartment beside it.
  {
    Name = "study_lever_dial",
    Rotation = 30,
    CanDragRotate = "min[30], max[120], steps[4], snap, sound['dial_click']",
    OnDragDone = "study_lever_turned",
  },
  {
    Name = "study_compartment_shut",
    Keywords = "study_lever_turned:study_compartment_open",
  },
  {
    Name = "study_compartment_open",
    Description = "ITEM_STUDY_COMPARTMENT_OPEN",
    Image = "+_open",
    Duration = 0.4,
    OnLeftClick = "open_study_compartment_cu",
    OnChangeTo = "study_compartment_opens",
    -- The chart taken, the niche shows empty.
    Keywords = "chart_taken:study_compartment_empty",
  },
  {
    Name = "study_compartment_empty",
    Description = "ITEM_STUDY_COMPARTMENT_EMPTY",
    Image = "+_empty",
  },
  -- The keeper's note blew into the garden and caught under a pebble: a
  -- click lifts the pebble and the note lies loose; loose, the next click
  -- takes it.
  {
    Name = "garden_note_pinned",
    OnLeftClick = "garden_note_freed",
    LeftClick = "garden_note_loose",
  },
  {
    Name = "garden_note_loose",
    PassiveState = true,
  },
  {
    Name = "flower_bed_planted",
    Keywords = "flower_bed_dug:flower_bed_dug",
  },
  {
    Name = "flower_bed_dug",
    Image = "+_dug",
    Duration = 1.0,
  },
  {
    Name = "lighthouse_lamp_dark",
    CanHint = true,
    Keywords = "lamp_lit:lighthouse_lamp_lit",
    -- A click goes to the workbench (the lamp's OnUse), not to the state.
    PassiveState = true,
  },
  {
    Name = "lighthouse_lamp_lit",
    Description = "ITEM_LIGHTHOUSE_LAMP_LIT",
    Image = "+_lit",
    DisableHint = true,
    TimerEvents = "loop, time[2.5], random[1.0], Actions['lamp_flicker'], ToState['lighthouse_lamp_lit']",
    SignalActions = "flicker['lamp_flicker']",
  },
  -- A click turns a dial a quarter on; the lock reads the symbols.
  -- The plate of the study's close-up board asks the board a few times a
  -- second while it shows whether it is solved, and lights up when it is
  -- (dark again should a piece leave its place). Both states are passive: a
  -- click on the plate runs its OnUse, which puts the board away.
  {
    Name = "study_puzzle_unsolved",
    PassiveState = true,
    TimerEvents = "loop, time[0.25], Actions['study_puzzle_check']",
  },
  {
    Name = "study_puzzle_solved",
    Image = "+_solved",
    Description = "ITEM_STUDY_PUZZLE_PLATE_SOLVED",
    Duration = 0,
    PassiveState = true,
    TimerEvents = "loop, time[0.25], Actions['study_puzzle_recheck']",
  },
  -- The sea chart's compass rose turns like a dial, all the way round, and
  -- settles on one of its eight points when let go.
  {
    Name = "chart_rose_dial",
    CanDragRotate = "steps[8], snap, sound['dial_click']",
    -- The minigame, not the state, says whether the rose is right.
    IsCorrect = true,
  },
  -- The study's window fogs the room over; the hall's photograph opens the
  -- arrival's story; the garden's lighthouse sends out its beam.
  {
    Name = "study_window_fogged",
    OnLeftClick = "study_window_fog",
  },
  {
    Name = "hall_photograph_framed",
    OnLeftClick = "hall_photograph_story",
  },
  {
    Name = "garden_lighthouse_dark",
    OnLeftClick = "lighthouse_lights",
  },
  {
    Name = "garden_lighthouse_beaming",
    OnLeftClick = "lighthouse_beam",
  },
  {
    Name = "mug_whole",
    OnLeftClick = "hall_mug_breaks",
  },
  {
    Name = "painting_portrait_hung",
    OnLeftClick = "hall_portrait_waves",
  },
  {
    Name = "study_candle_unseen",
    OnLeftClick = "study_candle_scene",
  },
  {
    Name = "study_candle_seen",
    OnLeftClick = "study_candle_movie",
  },
  -- The music box's notes slide up and down its stave.
  {
    Name = "music_box_note",
    CanDragY = true,
    IsCorrect = true,
  },
  -- The signal mast's flags: lowered upside down, hoisted upright.
  {
    Name = "mast_flag_down",
    Rotation = 180,
    LeftClick = "mast_flag_up",
    AllowMinigameClick = true,
  },
  {
    Name = "mast_flag_up",
    Rotation = 0,
    IsCorrect = true,
    LeftClick = "mast_flag_down",
    AllowMinigameClick = true,
  },
}
