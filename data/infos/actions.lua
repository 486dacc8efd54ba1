-- The action lists of the sample game: every entry is one command, and the
-- entries of one name form the list that items, rooms, minigames, triggers
-- and sequences run by that name.
Actions = {
  -- Walking between the cottage's rooms ------------------------------------
  { Name = "go_hall", Action = "GO_ROOM", Var1 = "hall" },
  { Name = "go_study", Action = "GO_ROOM", Var1 = "study" },
  { Name = "go_garden", Action = "GO_ROOM", Var1 = "garden" },

  -- Entering the rooms -------------------------------------------------------
  { Name = "hall_first_enter", Action = "ADD_SEQUENCE", Var1 = "hall_arrival" },
  { Name = "hall_first_enter", Action = "START_CUTSCENE", Var1 = "hall_arrival" },
  -- The garden is not open yet: the list waits for it there.
  { Name = "hall_first_enter", Action = "ROOM_ACTION", Var1 = "garden", Var2 = "garden_mist_clears" },
  -- The first step into the cottage earns "First Steps".
  { Name = "hall_first_enter", Action = "SET_ACHIEV_KEYWORD", Var1 = "entered_cottage" },
  -- The keeper's cutscene runs this on the hall as he starts to talk.
  { Name = "keeper_greets", Action = "TRIGGER_SOUND", Var1 = "shell_chime" },
  { Name = "keeper_greets", Action = "SET_KEYWORD", Var1 = "keeper_greeted" },
  -- The study's first clock chimes when clicked.
  { Name = "study_clock_chimes", Action = "TRIGGER_SOUND", Var1 = "clock_chime" },
  -- The study's close-up board opens from its box and closes from its plate.
  { Name = "open_study_puzzle", Action = "SET_KEYWORD", Var1 = "study_puzzle_open" },
  { Name = "close_study_puzzle", Action = "SET_KEYWORD", Var1 = "study_puzzle_open[0]" },
  -- What the plate said goes with it.
  { Name = "close_study_puzzle", Action = "CLEAR_TOOLTIP" },
  -- Solved, the board's plate lights up, a chime sounds and the line says
  -- how to leave; a piece taken out of its place darkens the plate again.
  { Name = "study_puzzle_check", Action = "TEST_PUZZLE", Var1 = "study_puzzle", Var2 = "study_puzzle_solves" },
  { Name = "study_puzzle_solves", Action = "SET_STATE", ItemID = "study_puzzle_plate", Var1 = "study_puzzle_solved" },
  { Name = "study_puzzle_solves", Action = "TRIGGER_SOUND", Var1 = "minigame_complete" },
  { Name = "study_puzzle_solves", Action = "SET_TOOLTIP", Var1 = "MSG_STUDY_PUZZLE_SOLVED", Var2 = "5" },
  { Name = "study_puzzle_recheck", Action = "TEST_PUZZLE", Var1 = "study_puzzle", Var3 = "study_puzzle_unsolves" },
  { Name = "study_puzzle_unsolves", Action = "SET_STATE", ItemID = "study_puzzle_plate", Var1 = "study_puzzle_unsolved" },
  -- The red book tipped back: the globe glints, and then the keeper's memory
  -- plays over the study.
  { Name = "study_book_tipped", Action = "SHOW_ITEM", ItemID = "study_glint" },
  { Name = "study_book_tipped", Action = "START_VIDEO_OVERLAY", Var1 = "keeper_memory", Delay = 3 },
  -- The diary's second page: the pressed flower is taken.
  { Name = "diary_take_flower", Action = "TRIGGER_SOUND", Var1 = "item_pickup" },
  { Name = "hall_enter", Action = "FORCE_TRIGGER" },
  -- At night the hall is dark but where the lit lantern is carried.
  { Name = "hall_enter", Action = "TEST_KEYWORD", Var1 = "lamp_lit", Var2 = "hall_night_dark" },
  { Name = "hall_night_dark", Action = "ADD_ROOMFX", Var1 = "lighting", Var2 = "decals/lantern_light.png[lit_lantern]" },
  -- The door hint waits for the key and then for the drawer (actions/hall.txt).
  { Name = "hall_enter", Action = "START_FUNCTION", Var1 = "hall_door_hint" },
  -- The candles' flames come up one after another as the player walks in.
  { Name = "hall_enter", Action = "ACTION_MACRO", Var1 = "LIGHT_FLAME", Var2 = "flame_01" },
  { Name = "hall_enter", Action = "ACTION_MACRO", Var1 = "LIGHT_FLAME", Var2 = "flame_02", Delay = 0.3 },
  { Name = "hall_enter", Action = "ACTION_MACRO", Var1 = "LIGHT_FLAME", Var2 = "flame_03|2", Delay = 0.6 },
  { Name = "hall_enter", Action = "ACTION_MACRO", Var1 = "LIGHT_FLAME", Var2 = "flame_04|2", Delay = 0.9 },
  -- A closer look at the hall's map.
  { Name = "map_scroll_look", Action = "ADD_ROOMFX", Var1 = "zoomto", Var2 = "item[map_scroll]|zoom[2.5]|mask[ui_img/lens_mask.png]|blur[1]" },
  { Name = "study_enter", Action = "FORCE_TRIGGER" },
  -- Sparks rise from the study's fire while the player is there.
  { Name = "study_enter", Action = "CREATE_EFFECT", ItemID = "study_fireplace", Var1 = "chimney_sparks" },
  -- At night the study is dark but round the pointer.
  { Name = "study_enter", Action = "TEST_KEYWORD", Var1 = "lamp_lit", Var2 = "study_night_dark" },
  { Name = "study_night_dark", Action = "ADD_ROOMFX", Var1 = "alphagrid", Var2 = "rad[0.15]" },
  -- The lamp's oil gauge shows what oil is left: little until the lamp is
  -- fuelled and lit again.
  { Name = "study_enter", Action = "TEST_KEYWORD", Var1 = "lamp_lit", Var2 = "oil_gauge_full", Var3 = "oil_gauge_low" },
  { Name = "oil_gauge_low", Action = "SET_INDICATOR", ItemID = "lamp_gauge", Var1 = "0.3" },
  { Name = "oil_gauge_full", Action = "SET_INDICATOR", ItemID = "lamp_gauge", Var1 = "1" },
  { Name = "garden_enter", Action = "FORCE_TRIGGER" },
  { Name = "garden_enter", Action = "START_SCROLL", ItemID = "garden_sky" },
  -- At night sea mist drifts through the garden.
  { Name = "garden_enter", Action = "TEST_KEYWORD", Var1 = "lamp_lit", Var2 = "garden_night_mist" },
  { Name = "garden_night_mist", Action = "ADD_ROOMFX", Var1 = "snow", Var2 = "garden_mist" },
  -- The bird flies off to one of its perches (the layout's tagged waypoints).
  { Name = "garden_enter", Action = "MOVE_ITEM_WAYPOINT", ItemID = "bird", Var1 = "fence, bench, tree", Var2 = "2.5", Var3 = "1" },
  -- The first morning in the garden: the clouds clear for good.
  { Name = "garden_mist_clears", Action = "HIDE_ITEM", ItemID = "garden_clouds", Var1 = "2" },

  -- The chapter ---------------------------------------------------------------
  { Name = "chapter_cottage_start", Action = "ADD_JOURNAL", Var1 = "journal_arrival" },
  { Name = "chapter_cottage_start", Action = "ADD_TRIGGER", Var1 = "note_in_garden" },
  { Name = "chapter_cottage_start", Action = "ADD_TRIGGER", Var1 = "door_glints" },
  { Name = "chapter_cottage_start", Action = "ADD_TRIGGER", Var1 = "lamp_parts_ready" },
  { Name = "chapter_cottage_start", Action = "ADD_TRIGGER", Var1 = "study_welcome" },
  { Name = "study_welcome_start", Action = "ADD_SEQUENCE", Var1 = "study_welcome" },
  { Name = "study_welcome_look", Action = "SHOW_ITEM", ItemID = "study_desk", Var1 = "1" },
  { Name = "study_welcome_done", Action = "SET_KEYWORD", Var1 = "study_welcomed" },
  -- Conditions: complex logic reads left to right ("^" is "or"); an inventory
  -- term "name" or "name[=0]" asks for the item's full MaxQuantity, "name[2-3]"
  -- for a count range, "name[>2]" for more than two.
  { Name = "study_lamp_check", Action = "COMPLEX_LOGIC",
    Var1 = "checkpoint_status[study_entered] & keyword[study_door_open]", Var2 = "study_welcome_done" },
  { Name = "study_lamp_check", Action = "TEST_INVENTORY", Var1 = "brass_key", Var2 = "study_welcome_done" },
  { Name = "chapter_cottage_end", Action = "SET_KEYWORD", Var1 = "cottage_done" },
  { Name = "arrival_seen", Action = "SET_KEYWORD", Var1 = "arrival_seen" },
  { Name = "cheat_chapter_night", Action = "SET_KEYWORD", Var1 = "cottage_done, study_door_open, chest_lock_done" },
  { Name = "cheat_chapter_cottage", Action = "SET_KEYWORD",
    Var1 = "visited_hall, visited_garden, flower_bed_dug, study_door_open" },

  -- The hall: the arrival sequence and the locked study door ------------------
  { Name = "arrival_look_around", Action = "SET_TOOLTIP", Var1 = "MSG_ARRIVAL", Var2 = "4" },
  { Name = "arrival_show_lantern", Action = "HINT_ITEM", ItemID = "lantern" },
  { Name = "study_door_rattle", Action = "GEN_FX", ItemID = "study_door", Var2 = "wiggle_lr", Var3 = "door_rattle" },
  { Name = "study_door_rattle", Action = "SET_TOOLTIP", Var1 = "MSG_DOOR_LOCKED", Var2 = "3" },
  -- A wrong item on the door shakes it from side to side.
  { Name = "study_door_shakes", Action = "GEN_FX", ItemID = "study_door", Var2 = "wiggle_lr", Var3 = "door_wiggle" },
  { Name = "unlock_study_door", Action = "SET_KEYWORD", Var1 = "door_unlocked" },
  { Name = "unlock_study_door", Action = "ADD_JOURNAL", Var1 = "journal_study_door" },
  { Name = "unlock_study_door", Action = "TRIGGER_SOUND", Var1 = "door_unlock" },
  { Name = "study_door_swings", Action = "TRIGGER_SOUND", Var1 = "door_creak" },
  { Name = "study_door_swings", Action = "SET_KEYWORD", Var1 = "study_door_open" },
  -- The open door readies the study's welcome (the chapter's start primes it too).
  { Name = "study_door_swings", Action = "ADD_TRIGGER", Var1 = "study_welcome" },
  { Name = "use_key_on_door", Action = "SET_KEYWORD", Var1 = "door_unlocked" },
  { Name = "use_key_on_door", Action = "TRIGGER_SOUND", Var1 = "door_unlock" },
  { Name = "use_key_on_door", Action = "ADD_JOURNAL", Var1 = "journal_study_door" },
  { Name = "door_glint", Action = "CREATE_EFFECT", ItemID = "study_door", Var1 = "sparkle[short]" },
  -- The cabinet's drawer: it rattles while locked; the study key opens it
  -- on old letters, and then it takes no more clicks.
  { Name = "hall_drawer_rattle", Action = "GEN_FX", ItemID = "hall_drawer", Var2 = "wiggle_lr", Var3 = "door_rattle" },
  { Name = "hall_drawer_rattle", Action = "TRIGGER_SOUND", Var1 = "door_locked" },
  { Name = "hall_drawer_opens", Action = "TRIGGER_SOUND", Var1 = "door_creak" },
  { Name = "hall_drawer_opens", Action = "CREATE_EFFECT", ItemID = "hall_drawer", Var1 = "drawer_burst" },
  { Name = "hall_drawer_opens", Action = "SET_KEYWORD", Var1 = "hall_drawer_open" },
  { Name = "hall_drawer_opens", Action = "SET_TOOLTIP", Var1 = "MSG_DRAWER_LETTERS", Var2 = "4" },
  -- In the open drawer lie old letters: a click on the drawer reads the
  -- loose one, which the player takes (a reward); left unread, the
  -- letters wait.
  { Name = "hall_drawer_opens", Action = "START_INTERACT", Var1 = "drawer_letters", Delay = 0.5 },
  { Name = "take_old_letter", Action = "ADD_REWARD", Var1 = "old_letter", Var3 = "REWARD_LETTER" },
  { Name = "take_old_letter", Action = "SET_ACTIVE", ItemID = "hall_drawer", Var1 = "0" },
  { Name = "drawer_letters_left", Action = "SET_KEYWORD", Var1 = "drawer_letters_left" },
  { Name = "drawer_letters_left", Action = "SET_TOOLTIP", Var1 = "MSG_LETTERS_LEFT", Var2 = "4" },
  -- The keeper's note: the keeper comes to speak it; once he is gone, the
  -- game remembers it was heard.
  { Name = "read_hall_note", Action = "START_DIALOG", Var1 = "keeper_note", Var2 = "keeper_note_heard" },
  { Name = "keeper_note_heard", Action = "SET_KEYWORD", Var1 = "note_heard" },

  -- The garden: the trowel digs the key out ---------------------------------
  { Name = "dig_flower_bed", Action = "SET_KEYWORD", Var1 = "flower_bed_dug" },
  { Name = "dig_flower_bed", Action = "SET_STATE", ItemID = "flower_bed", Var1 = "flower_bed_dug" },
  { Name = "dig_flower_bed", Action = "CREATE_EFFECT", ItemID = "flower_bed", Var1 = "dust_puff" },
  { Name = "dig_flower_bed", Action = "ADD_INVENTORY", Var1 = "brass_key", Delay = 0.5 },
  { Name = "show_garden_note", Action = "SHOW_ITEM", ItemID = "garden_note", Var1 = "1.5" },
  -- The note blown out of the study is shown where it lies.
  { Name = "show_garden_note", Action = "HINT_ITEM", ItemID = "garden_note", Delay = 1.5 },
  { Name = "show_garden_note", Action = "SET_TOOLTIP", Var1 = "MSG_NOTE_HERE", Var2 = "4", Delay = 1.5 },
  { Name = "garden_gull", Action = "TRIGGER_SOUND", Var1 = "gull" },
  { Name = "clouds_gone", Action = "RESET_SCROLL", ItemID = "garden_sky" },
  { Name = "clouds_gone", Action = "START_SCROLL", ItemID = "garden_sky" },
  { Name = "read_garden_note", Action = "SET_KEYWORD", Var1 = "note_read" },
  { Name = "read_garden_note", Action = "SET_ACHIEV_KEYWORD", Var1 = "note_read" },
  { Name = "read_garden_note", Action = "SHOW_JOURNAL", Var1 = "journal_garden_note" },
  { Name = "squint_at_note", Action = "SET_TOOLTIP", Var1 = "MSG_NOTE_TOO_SMALL", Var2 = "3" },
  -- The pebble on the keeper's note rolls off.
  { Name = "garden_note_freed", Action = "TRIGGER_SOUND", Var1 = "gravel" },
  { Name = "garden_note_freed", Action = "SET_KEYWORD", Var1 = "garden_note_freed" },
  -- Leaving before the flower bed is dug asks first: yes goes to the hall,
  -- no stays and points at the bed.
  { Name = "leave_garden", Action = "TEST_KEYWORD", Var1 = "flower_bed_dug", Var2 = "go_hall", Var3 = "ask_leave_garden" },
  { Name = "ask_leave_garden", Action = "START_YESNO", Var1 = "ASK_LEAVE_GARDEN", Var2 = "go_hall", Var3 = "stay_in_garden" },
  { Name = "stay_in_garden", Action = "SET_TOOLTIP", Var1 = "MSG_GARDEN_STAY", Var2 = "4" },

  -- The study: the desk, the chest and the lamp -------------------------------
  { Name = "open_study_desk", Action = "START_MINIGAME", Var1 = "study_ho" },
  { Name = "open_desk_drawer", Action = "START_MINIGAME", Var1 = "desk_drawer" },
  { Name = "leave_desk_scene", Action = "CLOSE_MINIGAME", Var1 = "study_ho" },
  { Name = "study_ho_start", Action = "SET_TOOLTIP", Var1 = "MG_STUDY_HO_HINT", Var2 = "4" },
  -- The magnifiers of the zoomed games come with them and go with them.
  { Name = "desk_lens_show", Action = "SHOW_ITEM", ItemID = "desk_lens" },
  { Name = "desk_lens_hide", Action = "HIDE_ITEM", ItemID = "desk_lens" },
  { Name = "compartment_lens_show", Action = "SHOW_ITEM", ItemID = "cu_compartment_lens" },
  { Name = "compartment_lens_hide", Action = "HIDE_ITEM", ItemID = "cu_compartment_lens" },
  { Name = "study_ho_won", Action = "SET_KEYWORD", Var1 = "study_ho_done, has_magnifier" },
  { Name = "study_ho_won", Action = "SET_TOOLTIP", Var1 = "MSG_NOTE_BLOWN", Var2 = "5" },
  -- Each won puzzle earns three of the bonus menu's coins.
  { Name = "study_ho_won", Action = "SET_KEYWORD", Var1 = "ceval_coins[+3]" },
  { Name = "study_ho_skipped", Action = "SET_KEYWORD", Var1 = "study_ho_done, has_magnifier" },
  { Name = "study_ho_skipped", Action = "SET_TOOLTIP", Var1 = "MSG_NOTE_BLOWN", Var2 = "5" },
  { Name = "open_chest_lock", Action = "START_MINIGAME", Var1 = "chest_lock" },
  { Name = "sea_chest_rattle", Action = "GEN_FX", ItemID = "sea_chest", Var2 = "jiggle", Var3 = "chest_shake" },
  { Name = "sea_chest_rattle", Action = "CREATE_EFFECT", ItemID = "sea_chest", Var1 = "chest_shimmer" },
  { Name = "dial_click", Action = "TRIGGER_SOUND", Var1 = "dial_turn" },
  { Name = "chest_lock_won", Action = "SET_KEYWORD", Var1 = "chest_lock_done" },
  { Name = "chest_lock_won", Action = "SET_KEYWORD", Var1 = "ceval_coins[+3]" },
  { Name = "sea_chest_creaks", Action = "TRIGGER_SOUND", Var1 = "chest_creak" },
  -- The study's wall lever: a turn of it opens the compartment beside it.
  { Name = "study_lever_turned", Action = "SET_KEYWORD", Var1 = "study_lever_turned" },
  { Name = "study_compartment_opens", Action = "TRIGGER_SOUND", Var1 = "door_creak" },
  { Name = "lamp_parts_gathered", Action = "SET_TOOLTIP", Var1 = "MSG_LAMP_PARTS_READY", Var2 = "4" },
  { Name = "lamp_parts_gathered", Action = "START_INTERACT", Var1 = "lamp_question", Delay = 1 },
  { Name = "open_workbench", Action = "START_MINIGAME", Var1 = "lamp_workbench" },
  -- The bench's lantern catches: it glows on the bench.
  { Name = "light_lantern", Action = "CREATE_EFFECT", Var1 = "lamp_glow" },
  { Name = "lamp_relit", Action = "SET_KEYWORD", Var1 = "lamp_lit" },
  { Name = "lamp_relit", Action = "SET_ACHIEV_KEYWORD", Var1 = "lamp_lit" },
  -- The lantern lit is the lit lantern the night hands over: the dark one
  -- leaves the inventory.
  { Name = "lamp_relit", Action = "TEST_INVENTORY", Var1 = "lantern", Var2 = "lantern_used_up" },
  { Name = "lantern_used_up", Action = "REMOVE_INVENTORY", Var1 = "lantern" },
  { Name = "lamp_relit", Action = "SET_INDICATOR", ItemID = "lamp_gauge", Var1 = "1" },
  -- The study's lamp glows as it catches and flickers at once rather than
  -- at its first timer.
  { Name = "lamp_relit", Action = "CREATE_EFFECT", ItemID = "lighthouse_lamp", Var1 = "lamp_glow" },
  { Name = "lamp_relit", Action = "SEND_STATE_SIGNAL", ItemID = "lighthouse_lamp", Var1 = "flicker", Delay = 0.5 },
  { Name = "lamp_relit", Action = "ADD_JOURNAL", Var1 = "journal_lamp_lit" },
  -- The oil and the wick went into the lantern at the bench, which comes
  -- back lit for the night.
  { Name = "lamp_relit", Action = "REMOVE_INVENTORY", Var1 = "oil_flask" },
  { Name = "lamp_relit", Action = "REMOVE_INVENTORY", Var1 = "wick" },
  { Name = "lamp_relit", Action = "ADD_INVENTORY_INSTANT", Var1 = "lit_lantern" },
  { Name = "lamp_relit", Action = "START_CHAPTER", Var1 = "night" },
  { Name = "lamp_flicker", Action = "GEN_FX", ItemID = "lighthouse_lamp", Var2 = "jiggle", Var3 = "lamp_flicker" },
  { Name = "leave_lamp", Action = "CLEAR_TOOLTIP" },
  -- The keeper's portrait: he says a word about it while it hides.
  { Name = "ask_about_portrait", Action = "START_DIALOG_HIDE", Var1 = "keeper_portrait" },

  -- Hints on objects ------------------------------------------------------------
  { Name = "hint_dig_here", Action = "CREATE_EFFECT", ItemID = "flower_bed", Var1 = "hint_ring" },
  { Name = "hint_find_trowel", Action = "SET_TOOLTIP", Var1 = "HINT_FIND_TROWEL", Var2 = "3" },
  { Name = "hint_study_door", Action = "CREATE_EFFECT", ItemID = "study_door", Var1 = "hint_ring" },
  { Name = "hint_study_door", Action = "SHOW_HINT", ItemID = "study_door" },
  { Name = "hint_key", Action = "SHOW_HINT", ItemID = "key" },
  { Name = "hint_lantern", Action = "SHOW_HINT", ItemID = "lantern" },
  { Name = "hint_sea_chest", Action = "CREATE_EFFECT", ItemID = "sea_chest", Var1 = "hint_ring" },
  { Name = "hint_lighthouse_lamp", Action = "SHOW_HINT", ItemID = "lighthouse_lamp" },
  -- The minigames of the compartment, the hall window, the sundial and the
  -- torn map, and what winning them sets.
  { Name = "open_study_compartment_cu", Action = "START_MINIGAME", Var1 = "study_compartment_cu" },
  -- The chart taken leaves the niche and goes into the close-up's strip at
  -- once; the close-up, done, closes a moment later, so that the player
  -- sees it there.
  { Name = "take_sea_chart", Action = "HIDE_ITEM", ItemID = "sea_chart", Var1 = "0.2" },
  { Name = "take_sea_chart", Action = "ADD_INVENTORY_INSTANT", Var1 = "sea_chart" },
  { Name = "take_sea_chart", Action = "SET_KEYWORD", Var1 = "chart_taken", Delay = 0.8 },
  { Name = "open_hall_window", Action = "START_MINIGAME", Var1 = "hall_window_glass" },
  { Name = "hall_window_won", Action = "SET_KEYWORD", Var1 = "window_mended" },
  { Name = "open_sundial", Action = "START_MINIGAME", Var1 = "sundial_stones" },
  { Name = "sundial_stones_won", Action = "SET_KEYWORD", Var1 = "sundial_stones_set" },
  { Name = "sundial_levers_won", Action = "SET_KEYWORD", Var1 = "sundial_levers_set" },
  { Name = "sundial_rings_won", Action = "SET_KEYWORD", Var1 = "sundial_aligned" },
  { Name = "open_torn_map", Action = "START_MINIGAME", Var1 = "torn_map" },
  { Name = "torn_map_won", Action = "SET_KEYWORD", Var1 = "torn_map_done" },
  { Name = "open_sea_painting", Action = "START_MINIGAME", Var1 = "sea_painting" },
  { Name = "sea_painting_won", Action = "SET_KEYWORD", Var1 = "painting_mended" },
  { Name = "open_pump", Action = "START_MINIGAME", Var1 = "pump_pipes" },
  { Name = "pump_pipes_won", Action = "SET_KEYWORD", Var1 = "pump_pipes_done" },
  { Name = "pump_sluices_won", Action = "SET_KEYWORD", Var1 = "pump_sluices_done" },
  { Name = "pump_levers_won", Action = "SET_KEYWORD", Var1 = "pump_levers_done" },
  { Name = "pump_tiles_won", Action = "SET_KEYWORD", Var1 = "pump_running" },
  -- The sea chart's puzzles and the lighthouse door's.
  { Name = "open_chart", Action = "START_MINIGAME", Var1 = "chart_symbols" },
  -- The chart's dials and its ships say when they are done.
  { Name = "chart_compass_won", Action = "SET_TOOLTIP", Var1 = "MSG_COMPASS_SET", Var2 = "4" },
  { Name = "chart_ships_won", Action = "SET_TOOLTIP", Var1 = "MSG_CHART_READ", Var2 = "5" },
  { Name = "open_lighthouse", Action = "START_MINIGAME", Var1 = "lighthouse_code" },
  { Name = "open_clock_face", Action = "START_MINIGAME", Var1 = "clock_face" },
  { Name = "clock_face_won", Action = "SET_KEYWORD", Var1 = "clock_mended" },
  { Name = "open_globe_rows", Action = "START_MINIGAME", Var1 = "globe_rows" },
  { Name = "globe_rows_won", Action = "SET_KEYWORD", Var1 = "globe_aligned" },
  { Name = "open_log_pile", Action = "START_MINIGAME", Var1 = "log_pile" },
  { Name = "log_pile_won", Action = "SET_KEYWORD", Var1 = "logs_cleared" },
  -- The shell box's halves, sort and gems, one after the other.
  { Name = "open_shell_box", Action = "START_MINIGAME", Var1 = "shell_halves" },
  { Name = "shell_halves_won", Action = "SET_KEYWORD", Var1 = "shell_halves_done" },
  { Name = "shell_sorts_won", Action = "SET_KEYWORD", Var1 = "shell_sorts_done" },
  { Name = "shell_gems_won", Action = "SET_KEYWORD", Var1 = "shell_gems_done" },
  { Name = "shell_chart_jumbled", Action = "PLACE_ITEM", ItemID = "shell_chart_1", Var1 = "shell_chart_4" },
  { Name = "shell_chart_jumbled", Action = "PLACE_ITEM", ItemID = "shell_chart_4", Var1 = "shell_chart_1" },
  { Name = "shell_chart_won", Action = "SET_KEYWORD", Var1 = "shells_sorted" },
  -- The keeper's balance: its weights, needle, pans and lift, one after the other.
  { Name = "open_balance", Action = "START_MINIGAME", Var1 = "balance_weights" },
  { Name = "balance_weights_won", Action = "SET_KEYWORD", Var1 = "balance_weights_done" },
  { Name = "balance_needle_won", Action = "SET_KEYWORD", Var1 = "balance_needle_done" },
  { Name = "balance_pans_won", Action = "SET_KEYWORD", Var1 = "balance_pans_done" },
  { Name = "balance_lift_won", Action = "SET_KEYWORD", Var1 = "balance_level" },
  -- The photo album's photos, pages and spread, one after the other.
  { Name = "open_album", Action = "START_MINIGAME", Var1 = "album_photos" },
  { Name = "album_photos_won", Action = "SET_KEYWORD", Var1 = "album_photos_done" },
  { Name = "album_pages_won", Action = "SET_KEYWORD", Var1 = "album_pages_done" },
  { Name = "album_spread_won", Action = "SET_KEYWORD", Var1 = "album_sorted" },
  -- The locked sea chest's rattle offers to go to the garden, where the
  -- flower bed still hides a find.
  { Name = "sea_chest_rattle", Action = "TELEPORT_HINT", Var1 = "garden", Var2 = "flower_bed" },
  -- Each strike of the storm over the garden's sea shakes the garden for a
  -- second, with its thunder.
  { Name = "garden_storm_strike", Action = "ADD_ROOMFX", Var1 = "shake", Var2 = "time[1]|amp[6]|sound[thunder]" },
  { Name = "open_star_untangle", Action = "START_MINIGAME", Var1 = "star_untangle" },
  { Name = "star_trace_won", Action = "SET_KEYWORD", Var1 = "stars_charted" },
  -- Once its pairs are done the bookshelf opens its other games, each in
  -- turn as the one before is won: the sets, the tidying from the row of
  -- icons and from the plain panel, the two halves and the hourglass's pin;
  -- all of them won, it opens nothing more, as the pairs alone did once won.
  { Name = "open_shelf_pairs", Action = "TEST_KEYWORD", Var1 = "shelf_pairs_done", Var2 = "open_shelf_sets", Var3 = "start_shelf_pairs" },
  { Name = "start_shelf_pairs", Action = "START_MINIGAME", Var1 = "shelf_pairs" },
  { Name = "open_shelf_sets", Action = "TEST_KEYWORD", Var1 = "shelf_sets_done", Var2 = "open_shelf_tidy", Var3 = "start_shelf_sets" },
  { Name = "start_shelf_sets", Action = "START_MINIGAME", Var1 = "shelf_sets" },
  { Name = "open_shelf_tidy", Action = "TEST_KEYWORD", Var1 = "shelf_tidy_done", Var2 = "open_shelf_tidy_list", Var3 = "start_shelf_tidy" },
  { Name = "start_shelf_tidy", Action = "START_MINIGAME", Var1 = "shelf_tidy" },
  { Name = "open_shelf_tidy_list", Action = "TEST_KEYWORD", Var1 = "shelf_tidy_list_done", Var2 = "open_shelf_tabs", Var3 = "start_shelf_tidy_list" },
  { Name = "start_shelf_tidy_list", Action = "START_MINIGAME", Var1 = "shelf_tidy_list" },
  { Name = "open_shelf_tabs", Action = "TEST_KEYWORD", Var1 = "shelf_tabs_done", Var2 = "open_shelf_inv", Var3 = "start_shelf_tabs" },
  { Name = "start_shelf_tabs", Action = "START_MINIGAME", Var1 = "shelf_tabs" },
  { Name = "open_shelf_inv", Action = "TEST_KEYWORD", Var1 = "shelf_inv_done", Var3 = "start_shelf_inv" },
  { Name = "start_shelf_inv", Action = "START_MINIGAME", Var1 = "shelf_inv" },
  { Name = "shelf_pairs_won", Action = "SET_KEYWORD", Var1 = "shelf_pairs_done" },
  { Name = "open_hedge_maze", Action = "START_MINIGAME", Var1 = "hedge_maze" },
  { Name = "garden_puzzle_won", Action = "SET_KEYWORD", Var1 = "maze_walked" },
  -- The bookshelf's other games, each remembered as done once won.
  { Name = "shelf_tidy_won", Action = "SET_KEYWORD", Var1 = "shelf_tidy_done" },
  { Name = "shelf_tidy_list_won", Action = "SET_KEYWORD", Var1 = "shelf_tidy_list_done" },
  { Name = "shelf_sets_won", Action = "SET_KEYWORD", Var1 = "shelf_sets_done" },
  { Name = "shelf_tabs_won", Action = "SET_KEYWORD", Var1 = "shelf_tabs_done" },
  { Name = "shelf_inv_won", Action = "SET_KEYWORD", Var1 = "shelf_inv_done" },
  { Name = "open_shell_memory", Action = "START_MINIGAME", Var1 = "shell_memory" },
  -- The puzzle books and the ship model, each a chain of jigsaws.
  { Name = "open_books", Action = "START_MINIGAME", Var1 = "book_pages" },
  { Name = "books_won", Action = "SET_KEYWORD", Var1 = "books_done" },
  { Name = "open_ship", Action = "START_MINIGAME", Var1 = "ship_build" },
  { Name = "ship_won", Action = "SET_KEYWORD", Var1 = "ship_built" },
  { Name = "open_shed_shelf", Action = "START_MINIGAME", Var1 = "shed_shelf" },
  { Name = "shed_shelf_won", Action = "SET_KEYWORD", Var1 = "shelf_sorted" },
  { Name = "open_garden_paving", Action = "START_MINIGAME", Var1 = "garden_paving" },
  { Name = "garden_paving_won", Action = "SET_KEYWORD", Var1 = "paving_laid" },
  { Name = "open_fence_picross", Action = "START_MINIGAME", Var1 = "fence_picross" },
  { Name = "fence_picross_won", Action = "SET_KEYWORD", Var1 = "fence_painted" },
  { Name = "open_bench_dominoes", Action = "START_MINIGAME", Var1 = "bench_dominoes" },
  { Name = "bench_dominoes_won", Action = "SET_KEYWORD", Var1 = "dominoes_laid" },
  -- The signal mast's flags, and the dull note of its bell on a wrong signal.
  { Name = "open_mast_flags", Action = "START_MINIGAME", Var1 = "mast_flags" },
  { Name = "mast_flags_won", Action = "SET_KEYWORD", Var1 = "mast_signalled" },
  { Name = "mast_bell_dull", Action = "TRIGGER_SOUND", Var1 = "door_locked" },
  -- The study's music box.
  { Name = "open_music_box", Action = "START_MINIGAME", Var1 = "music_box" },
  { Name = "music_box_won", Action = "SET_KEYWORD", Var1 = "keeper_tune_played" },
  -- The window seat's ship of shapes.
  { Name = "open_seat_tangram", Action = "START_MINIGAME", Var1 = "seat_tangram" },
  { Name = "seat_tangram_won", Action = "SET_KEYWORD", Var1 = "ship_laid" },
  -- The study's window: sea fog blurs the room until the player answers
  -- whether to open the window.
  { Name = "study_window_fog", Action = "ADD_ROOMFX", Var1 = "blur", Var2 = "3" },
  { Name = "study_window_fog", Action = "START_YESNO", Var1 = "ASK_OPEN_WINDOW", Var2 = "study_window_opened",
    Var3 = "study_window_shut" },
  { Name = "study_window_opened", Action = "REMOVE_ROOMFX", Var1 = "blur" },
  { Name = "study_window_opened", Action = "SET_TOOLTIP", Var1 = "MSG_WINDOW_OPENED", Var2 = "3" },
  { Name = "study_window_shut", Action = "REMOVE_ROOMFX", Var1 = "blur" },
  -- The hall's photograph: the hall fades to black into the arrival's story,
  -- and back.
  { Name = "hall_photograph_story", Action = "ADD_ROOMFX", Var1 = "fadestory", Var2 = "scene[arrival]" },
  -- The lighthouse's first click lights it: its beam glows along the sea
  -- and circles over it for as long as the player stays. Every click sweeps
  -- the beam over the sea once and throws a spark somewhere on it.
  { Name = "lighthouse_lights", Action = "CREATE_EFFECT", ItemID = "garden_lighthouse", Var1 = "beam_glow" },
  { Name = "lighthouse_lights", Action = "CREATE_EFFECT", ItemID = "garden_lighthouse", Var1 = "beam_loop" },
  { Name = "lighthouse_lights", Action = "CREATE_EFFECT", ItemID = "garden_lighthouse", Var1 = "beam_sweep" },
  { Name = "lighthouse_lights", Action = "CREATE_EFFECT", ItemID = "garden_lighthouse", Var1 = "beam_spark" },
  { Name = "lighthouse_lights", Action = "SET_STATE", ItemID = "garden_lighthouse", Var1 = "garden_lighthouse_beaming" },
  { Name = "lighthouse_beam", Action = "CREATE_EFFECT", ItemID = "garden_lighthouse", Var1 = "beam_sweep" },
  { Name = "lighthouse_beam", Action = "CREATE_EFFECT", ItemID = "garden_lighthouse", Var1 = "beam_spark" },
  -- The pond glimmers as the player comes into the garden, and the frog,
  -- startled, jumps in with a splash.
  { Name = "garden_enter", Action = "CREATE_EFFECT", ItemID = "garden_pond", Var1 = "pond_glimmer" },
  { Name = "garden_enter", Action = "CREATE_EFFECT", ItemID = "garden_pond", Var1 = "pond_splash", Delay = 0.5 },
  -- Fireflies dance round the lamp post, and a moment later one darts off
  -- with a trail behind it.
  { Name = "garden_enter", Action = "CREATE_EFFECT", ItemID = "lamp_post", Var1 = "firefly" },
  { Name = "garden_enter", Action = "CREATE_EFFECT", ItemID = "lamp_post", Var1 = "firefly_trail", Delay = 3 },
  -- The door's page flies off to the journal from where the key was used,
  -- and the key's picture swells and fades over the door it unlocked.
  { Name = "unlock_study_door", Action = "CREATE_EFFECT_CURSOR", ItemID = "study_door", Var1 = "vfx_add_journal" },
  { Name = "use_key_on_door", Action = "CREATE_EFFECT_CURSOR", ItemID = "study_door", Var1 = "vfx_add_journal" },
  { Name = "unlock_study_door", Action = "CREATE_EFFECT", ItemID = "study_door", Var1 = "key_used[image['rooms/hall/key.png']]" },
  { Name = "use_key_on_door", Action = "CREATE_EFFECT", ItemID = "study_door", Var1 = "key_used[image['rooms/hall/key.png']]" },
  -- The mug on the hall's table breaks into flying shards at a click.
  { Name = "hall_mug_breaks", Action = "CREATE_EFFECT_CURSOR", ItemID = "mug", Var1 = "shatter[image['rooms/hall/mug.png'],width[5],height[4]]" },
  { Name = "hall_mug_breaks", Action = "HIDE_ITEM", ItemID = "mug" },
  -- The keeper's portrait in the hall waves at a click.
  { Name = "hall_portrait_waves", Action = "CREATE_EFFECT", ItemID = "painting_portrait", Var1 = "keeper_wave" },
  -- The study's candle: a click shows its scene, the next ones its movie.
  { Name = "study_candle_scene", Action = "CREATE_EFFECT", ItemID = "study_candle", Var1 = "candle_scene" },
  { Name = "study_candle_scene", Action = "SET_STATE", ItemID = "study_candle", Var1 = "study_candle_seen" },
  { Name = "study_candle_movie", Action = "CREATE_EFFECT", ItemID = "study_candle", Var1 = "candle_stream" },
  -- The bonus chapter's start: the dragon's fire is learned.
  { Name = "chapter_epilogue_start", Action = "SET_KEYWORD", Var1 = "dragon_learned_fire" },
  { Name = "open_pond_stones", Action = "START_MINIGAME", Var1 = "pond_stones" },
  { Name = "open_window_frost", Action = "START_MINIGAME", Var1 = "window_frost" },
  { Name = "open_sketch_trace", Action = "START_MINIGAME", Var1 = "sketch_trace" },
  -- The hall's rug, flags and rope and the garden's flower boxes and potting bench.
  { Name = "open_rug_match", Action = "START_MINIGAME", Var1 = "rug_match" },
  { Name = "rug_match_won", Action = "SET_KEYWORD", Var1 = "rug_matched" },
  { Name = "open_flag_pile", Action = "START_MINIGAME", Var1 = "flag_pile" },
  { Name = "flag_pile_won", Action = "SET_KEYWORD", Var1 = "flags_sorted" },
  { Name = "open_rope_knots", Action = "START_MINIGAME", Var1 = "rope_knots" },
  { Name = "rope_knots_won", Action = "SET_KEYWORD", Var1 = "rope_untied" },
  { Name = "open_flower_boxes", Action = "START_MINIGAME", Var1 = "flower_boxes" },
  { Name = "flower_boxes_won", Action = "SET_KEYWORD", Var1 = "flowers_coloured" },
  { Name = "open_potting_bench", Action = "START_MINIGAME", Var1 = "potting_bench" },
  { Name = "potting_bench_won", Action = "SET_KEYWORD", Var1 = "seedling_grown" },
  { Name = "open_bottle_pick", Action = "START_MINIGAME", Var1 = "bottle_pick" },
  { Name = "open_keeper_letter", Action = "START_MINIGAME", Var1 = "keeper_letter" },
  { Name = "open_harbour_cards", Action = "START_MINIGAME", Var1 = "harbour_cards" },
  { Name = "open_chimes_simon", Action = "START_MINIGAME", Var1 = "chimes_simon" },
  { Name = "open_vane_boards", Action = "START_MINIGAME", Var1 = "vane_boards" },
  { Name = "open_clock_timer", Action = "START_MINIGAME", Var1 = "clock_timer" },
  { Name = "bottle_pick_won", Action = "SET_KEYWORD", Var1 = "bottles_picked" },
  { Name = "harbour_cards_won", Action = "SET_KEYWORD", Var1 = "cards_cleared" },
  { Name = "chimes_code_won", Action = "SET_KEYWORD", Var1 = "chimes_played" },
  { Name = "vane_boards_won", Action = "SET_KEYWORD", Var1 = "vane_set" },
  { Name = "clock_timer_won", Action = "SET_KEYWORD", Var1 = "clock_wound" },

  -- The night garden's lamps and the hall's ship's wheel -----------------------
  { Name = "garden_enter", Action = "TEST_KEYWORD", Var1 = "lamp_lit", Var2 = "garden_night_lamps" },
  { Name = "garden_night_lamps", Action = "COMPLEX_LIGHT", Var1 = "garden_night" },
  { Name = "light_post_flame", Action = "SHOW_ITEM", ItemID = "post_flame" },
  { Name = "light_cottage_window", Action = "SHOW_ITEM", ItemID = "cottage_glow" },
  { Name = "light_cottage_window", Action = "SET_KEYWORD", Var1 = "garden_lit", Delay = 1.5 },
  -- Lit, the garden stays a night: a dusk the darkness fades into.
  { Name = "light_cottage_window", Action = "ADD_ROOMFX", Var1 = "alphagrid", Var2 = "image[ui_img/night_veil.png]|rad[0.08]|fallout[0.08]", Delay = 1.5 },
  { Name = "garden_enter", Action = "TEST_KEYWORD", Var1 = "garden_lit", Var2 = "garden_lit_night" },
  { Name = "garden_lit_night", Action = "ADD_ROOMFX", Var1 = "alphagrid", Var2 = "image[ui_img/night_veil.png]|rad[0.08]|fallout[0.08]" },
  { Name = "hall_enter", Action = "COMPLEX_GEARS", Var1 = "hall_gears" },
  { Name = "brake_hall_wheel", Action = "STOP_GEAR", Var1 = "hall_wheel" },
  { Name = "brake_hall_wheel", Action = "SET_KEYWORD", Var1 = "gears_wound" },
  -- The hall's logbook opens the journal on the arrival's page.
  { Name = "read_logbook", Action = "SHOW_JOURNAL", Var1 = "journal_arrival" },
  -- The first reading takes the logbook along: the journal button holds it.
  { Name = "read_logbook", Action = "TEST_KEYWORD", Var1 = "!got_logbook", Var2 = "take_logbook" },
  { Name = "take_logbook", Action = "ADD_INVENTORY_INSTANT", Var1 = "keepers_logbook" },
  { Name = "take_logbook", Action = "SET_KEYWORD", Var1 = "got_logbook" },
  -- The hall's stepladder carried to the window, under its fanlight.
  { Name = "set_window_stepladder", Action = "HIDE_ITEM", ItemID = "hall_stepladder", Var1 = "0.2" },
  { Name = "set_window_stepladder", Action = "SET_KEYWORD", Var1 = "stepladder_set" },
  { Name = "open_pantry_orders", Action = "START_MINIGAME", Var1 = "pantry_orders" },
  { Name = "open_chess_problem", Action = "START_MINIGAME", Var1 = "chess_problem" },
  { Name = "open_tonic_mix", Action = "START_MINIGAME", Var1 = "tonic_mix" },
  { Name = "tonic_mix_won", Action = "SET_KEYWORD", Var1 = "tonic_mixed" },
  { Name = "open_toll_coins", Action = "START_MINIGAME", Var1 = "toll_coins" },
  { Name = "toll_coins_won", Action = "SET_KEYWORD", Var1 = "toll_paid" },
  -- A pan of the balance weighs what it should: a glint on its gauge.
  { Name = "pans_level_glint", Action = "CREATE_EFFECT", Var1 = "chart_glint" },
  -- A half of a bookshelf pair picked: a glint on the other half.
  { Name = "shelf_half_glint", Action = "CREATE_EFFECT", Var1 = "chart_glint" },
  -- A bottle of the hall's shelf picked: a glint on its label.
  { Name = "bottle_label_glint", Action = "CREATE_EFFECT", Var1 = "chart_glint" },
  -- A chime or a key of the chimes' code played right: a glint on it.
  { Name = "chime_glint", Action = "CREATE_EFFECT", Var1 = "chart_glint" },
  -- A window of the lighthouse door's code set to its sign: a glint on it.
  { Name = "beam_window_glint", Action = "CREATE_EFFECT", Var1 = "chart_glint" },
  { Name = "open_scrapbook", Action = "START_MINIGAME", Var1 = "scrapbook" },
  -- The garden's old well: its stones are matched away, and it is clear.
  { Name = "open_well_match", Action = "START_MINIGAME", Var1 = "well_match" },
  { Name = "well_match_won", Action = "SET_KEYWORD", Var1 = "well_stones_done" },
  { Name = "well_pebbles_won", Action = "SET_KEYWORD", Var1 = "well_cleared" },
  -- The hall's chart, clockwork key and locket each go to their button of
  -- the interface; the locket glows there from the keeper's greeting until
  -- its close-up is done. The recipe card is read wherever it is used.
  { Name = "take_hall_chart", Action = "ENABLE_GAMEMAP", ItemID = "hall_chart" },
  { Name = "take_hall_chart", Action = "SET_KEYWORD", Var1 = "hall_chart_taken" },
  { Name = "take_clockwork_key", Action = "ENABLE_CLOCKWORK", ItemID = "clockwork_key" },
  { Name = "take_clockwork_key", Action = "SET_KEYWORD", Var1 = "clockwork_key_taken" },
  { Name = "take_hall_locket", Action = "ENABLE_LOCKET", ItemID = "hall_locket" },
  { Name = "take_hall_locket", Action = "SET_KEYWORD", Var1 = "locket_taken" },
  { Name = "keeper_greets", Action = "START_LOCKET_FX" },
  { Name = "locket_game_won", Action = "STOP_LOCKET_FX" },
  { Name = "read_recipe_card", Action = "SHOW_POPUP", Var1 = "MSG_RECIPE_CARD", Var2 = "icon_recipe_card_lg" },
  -- The study door opened: it glints no more, and the garden is on the
  -- map; with the chart taken, a popup says so and leads to the map.
  { Name = "use_key_on_door", Action = "UNHINT_ITEM", ItemID = "study_door" },
  { Name = "use_key_on_door", Action = "TEST_KEYWORD", Var1 = "hall_chart_taken", Var2 = "garden_on_map_told", Var3 = "garden_on_map" },
  { Name = "garden_on_map_told", Action = "OPEN_AREA", Var1 = "garden", Var2 = "MSG_GARDEN_ON_MAP" },
  { Name = "garden_on_map", Action = "OPEN_AREA", Var1 = "garden" },
  -- The cottage's chapter ends counting its hints; the night ends once the
  -- garden is lit and the player is back in the hall: the ending, the
  -- credits, and the epilogue to start from the menu.
  { Name = "chapter_cottage_end", Action = "TEST_CHAPTER_ACHIEV" },
  { Name = "chapter_cottage_start", Action = "ADD_TRIGGER", Var1 = "night_ends_in_hall" },
  { Name = "night_ends", Action = "END_GAME", Var1 = "ending", Var2 = "night_ending_seen" },
  { Name = "night_ending_seen", Action = "SET_KEYWORD", Var1 = "ending_unlocked" },
  -- The sea chart taken from the compartment is the player's map: it flies
  -- to the interface's map button, which comes out for it.
  { Name = "take_sea_chart", Action = "ENABLE_GAMEMAP", ItemID = "sea_chart" },
  -- The study's chart, once read, asks whether to look at the cottage's
  -- map; the map's pictures enter their areas; and the chest's wick is shown
  -- as it comes out.
  { Name = "open_chart", Action = "TEST_KEYWORD", Var1 = "chart_read", Var2 = "look_at_cottage_map" },
  { Name = "look_at_cottage_map", Action = "GO_MAP", Var1 = "MSG_LOOK_AT_MAP" },
  { Name = "enter_map_area", Action = "GO_AREA" },
  { Name = "chest_lock_won", Action = "SHOW_POPUP", Var1 = "MSG_WICK_FOUND", Var2 = "icon_wick_lg", Var3 = "SET_KEYWORD[wick_seen]" },
  -- The keeper's note, once heard, is written into the journal: the first
  -- time its picture flies there, the note left where it lies.
  { Name = "keeper_note_heard", Action = "TEST_KEYWORD", Var1 = "hall_note_in_journal", Var3 = "hall_note_to_journal" },
  { Name = "hall_note_to_journal", Action = "SET_KEYWORD", Var1 = "hall_note_in_journal" },
  { Name = "hall_note_to_journal", Action = "ADD_JOURNAL", Var1 = "journal_hall_note", ItemID = "hall_note", Var3 = "add_to_journal" },
  -- The garden canal opens its locks; the study's torn page its scraps.
  { Name = "open_canal", Action = "START_MINIGAME", Var1 = "canal_locks" },
  { Name = "open_torn_page", Action = "START_MINIGAME", Var1 = "torn_page" },
  -- The riddle slate: the desk's riddles, then, answered, the shell hunt.
  { Name = "open_desk_riddles", Action = "TEST_KEYWORD", Var1 = "desk_riddles_done", Var2 = "open_shell_hunt", Var3 = "start_desk_riddles" },
  { Name = "start_desk_riddles", Action = "START_MINIGAME", Var1 = "desk_sequence" },
  { Name = "desk_riddles_won", Action = "SET_KEYWORD", Var1 = "desk_riddles_done" },
  { Name = "open_shell_hunt", Action = "START_MINIGAME", Var1 = "shell_hunt" },
  { Name = "shell_hunt_won", Action = "SET_KEYWORD", Var1 = "shell_hunt_done" },
  { Name = "open_serpent_fight", Action = "START_MINIGAME", Var1 = "serpent_fight" },
  -- The terrace paving's fill grid, and its end.
  { Name = "open_paving_fill", Action = "START_MINIGAME", Var1 = "paving_fill" },
  { Name = "paving_fill_won", Action = "SET_KEYWORD", Var1 = "terrace_paved" },
  -- The diary's pressed flower, taken, is written into the journal and the
  -- page's picture flies there; the book's own page stays.
  { Name = "diary_take_flower", Action = "ADD_JOURNAL", Var1 = "journal_diary_flower", ItemID = "diary_entry", Var3 = "go_to_journal" },
}
