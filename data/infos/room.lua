-- The rooms of the sample game. The keeper's cottage has three rooms, each
-- reachable from the other two (the exits are items, see items.lua; each
-- room precaches its neighbours); the desk in the study opens the
-- hidden-object scene; the two puzzles play in scenes of their own. The first
-- room is the default room.
--
-- The way through: the lantern lies in the hall, whose door to the study is
-- locked. In the garden the trowel digs the door's key out of the flower
-- bed. In the study the desk yields a magnifier, which makes the garden note
-- readable; its three symbols open the sea chest, which holds oil and a wick;
-- at the workbench by the lamp they fuel the lantern and the lamp burns.
Room = {
  {
    Name = "hall",
    File = "rooms/hall.lua",
    Layout = "hall",
    Music = "cottage_theme",
    Ambient = "hall_indoor",
    OnEnter = "hall_enter",
    OnFirstEnter = "hall_first_enter",
    EnterKeyword = "visited_hall",
    Precache = "study, garden",
    RoomTags = "cottage, indoor",
    EnableFailMsg = true,
    EnableCombiHints = true,
  },
  {
    Name = "study",
    File = "rooms/study.lua",
    Layout = "study",
    Music = "cottage_theme",
    Ambient = "cottage_indoor",
    OnEnter = "study_enter",
    EnterKeyword = "visited_study",
    Precache = "hall, garden, study_desk, mg_scrapbook, mg_book_pages",
    RoomTags = "cottage, indoor",
    EnableFailMsg = true,
  },
  {
    Name = "garden",
    File = "rooms/garden.lua",
    Layout = "garden",
    Music = "garden_theme",
    -- Night falls once the lamp burns again.
    Ambient = "garden_day",
    AmbientSet = "garden_day, garden_night[lamp_lit]",
    Footstep = "gravel",
    OnEnter = "garden_enter",
    EnterKeyword = "visited_garden",
    Precache = "hall, study, mg_flower_boxes, mg_potting_bench, mg_serpent_fight",
    RoomTags = "cottage, outdoor",
    CanScroll = true,
    CanMouseScroll = true,
    ScrollSpeed = 1.2,
    EnableFailMsg = true,
  },
  {
    Name = "study_desk",
    File = "rooms/study_desk.lua",
    Frame = "desk_frame",
    Music = "search_theme",
    Ambient = "cottage_indoor",
    RoomTags = "hidden_object",
  },
  {
    Name = "mg_chest_lock",
    File = "rooms/mg_chest_lock.lua",
    RoomTags = "minigame",
    -- Held, the instructions button draws how the lock is worked.
    InstructionsOverlay = "rooms/mg_chest_lock/instructions.png",
  },
  {
    Name = "mg_workbench",
    File = "rooms/mg_workbench.lua",
    RoomTags = "minigame",
  },
  -- The cottage map (the map screen's room).
  {
    Name = "map",
    File = "rooms/map.lua",
    RoomTags = "map",
  },
  -- The minigames' rooms: the close-up of the study's wall compartment
  -- (smaller than the screen), the hall window's panes, the sundial's
  -- stones, levers and rings, and the torn map on the hall table.
  { Name = "cu_study_compartment", File = "rooms/cu_study_compartment.lua", RoomTags = "minigame" },
  { Name = "study_drawer", File = "rooms/study_drawer.lua", RoomTags = "minigame" },
  { Name = "mg_hall_window", File = "rooms/mg_hall_window.lua", RoomTags = "minigame" },
  { Name = "mg_sundial_stones", File = "rooms/mg_sundial_stones.lua", RoomTags = "minigame" },
  { Name = "mg_sundial_levers", File = "rooms/mg_sundial_levers.lua", RoomTags = "minigame" },
  { Name = "mg_sundial_rings", File = "rooms/mg_sundial_rings.lua", RoomTags = "minigame" },
  { Name = "mg_torn_map", File = "rooms/mg_torn_map.lua", Layout = "mg_torn_map", RoomTags = "minigame" },
  { Name = "mg_sea_painting", File = "rooms/mg_sea_painting.lua", RoomTags = "minigame" },
  { Name = "mg_pump_pipes", File = "rooms/mg_pump_pipes.lua", RoomTags = "minigame" },
  { Name = "mg_pump_sluices", File = "rooms/mg_pump_sluices.lua", Layout = "mg_pump_sluices", RoomTags = "minigame" },
  { Name = "mg_pump_levers", File = "rooms/mg_pump_levers.lua", RoomTags = "minigame" },
  { Name = "mg_pump_tiles", File = "rooms/mg_pump_tiles.lua", RoomTags = "minigame" },
  -- The sea chart's puzzles (symbols, compass, rose, ships) and the
  -- lighthouse door's (code, lamps, lights, gears, works).
  { Name = "mg_chart_symbols", File = "rooms/mg_chart_symbols.lua", RoomTags = "minigame" },
  { Name = "mg_chart_compass", File = "rooms/mg_chart_compass.lua", RoomTags = "minigame" },
  { Name = "mg_chart_rose", File = "rooms/mg_chart_rose.lua", RoomTags = "minigame" },
  { Name = "mg_chart_ships", File = "rooms/mg_chart_ships.lua", Layout = "mg_chart_ships", RoomTags = "minigame" },
  { Name = "mg_lighthouse_code", File = "rooms/mg_lighthouse_code.lua", RoomTags = "minigame" },
  { Name = "mg_lighthouse_lamps", File = "rooms/mg_lighthouse_lamps.lua", RoomTags = "minigame" },
  { Name = "mg_lighthouse_lights", File = "rooms/mg_lighthouse_lights.lua", RoomTags = "minigame" },
  { Name = "mg_lighthouse_gears", File = "rooms/mg_lighthouse_gears.lua", RoomTags = "minigame" },
  { Name = "mg_lighthouse_works", File = "rooms/mg_lighthouse_works.lua", RoomTags = "minigame" },
  { Name = "mg_clock_face", File = "rooms/mg_clock_face.lua", RoomTags = "minigame" },
  { Name = "mg_globe_rows", File = "rooms/mg_globe_rows.lua", RoomTags = "minigame" },
  { Name = "mg_log_pile", File = "rooms/mg_log_pile.lua", RoomTags = "minigame" },
  { Name = "mg_shell_halves", File = "rooms/mg_shell_halves.lua", RoomTags = "minigame" },
  { Name = "mg_shell_sorts", File = "rooms/mg_shell_sorts.lua", RoomTags = "minigame" },
  { Name = "mg_shell_gems", File = "rooms/mg_shell_gems.lua", RoomTags = "minigame" },
  -- The chart comes out of the box with two of its squares changed over.
  { Name = "mg_shell_chart", File = "rooms/mg_shell_chart.lua", RoomTags = "minigame", OnLoad = "shell_chart_jumbled" },
  { Name = "mg_balance_weights", File = "rooms/mg_balance_weights.lua", RoomTags = "minigame" },
  { Name = "mg_balance_needle", File = "rooms/mg_balance_needle.lua", RoomTags = "minigame" },
  { Name = "mg_balance_pans", File = "rooms/mg_balance_pans.lua", RoomTags = "minigame" },
  { Name = "mg_balance_lift", File = "rooms/mg_balance_lift.lua", RoomTags = "minigame" },
  { Name = "mg_album_photos", File = "rooms/mg_album_photos.lua", RoomTags = "minigame" },
  { Name = "mg_album_pages", File = "rooms/mg_album_pages.lua", RoomTags = "minigame" },
  { Name = "mg_album_spread", File = "rooms/mg_album_spread.lua", RoomTags = "minigame" },
  { Name = "mg_star_untangle", File = "rooms/mg_star_untangle.lua", RoomTags = "minigame" },
  { Name = "mg_star_match", File = "rooms/mg_star_match.lua", RoomTags = "minigame" },
  { Name = "mg_star_trace", File = "rooms/mg_star_trace.lua", RoomTags = "minigame" },
  -- The study's bookshelf seen close, where its objects stand in pairs.
  { Name = "study_shelf", File = "rooms/study_shelf.lua", RoomTags = "minigame" },
  -- The garden's map stone: the hedge maze and the tile puzzle behind it.
  { Name = "mg_hedge_maze", File = "rooms/mg_hedge_maze.lua", RoomTags = "minigame" },
  { Name = "mg_garden_puzzle", File = "rooms/mg_garden_puzzle.lua", RoomTags = "minigame" },
  -- The garden's shell table, where shells are paired, sorted and turned.
  { Name = "garden_shells", File = "rooms/garden_shells.lua", RoomTags = "minigame" },
  -- The puzzle books on the study's shelf: their pages, album and cube; the
  -- ship model on the hall's cabinet: its parts, then its rigging.
  { Name = "mg_book_pages", File = "rooms/mg_book_pages.lua", Layout = "mg_book_pages", RoomTags = "minigame" },
  { Name = "mg_book_album", File = "rooms/mg_book_album.lua", Layout = "mg_book_album", RoomTags = "minigame" },
  { Name = "mg_book_cube", File = "rooms/mg_book_cube.lua", Layout = "mg_book_cube", RoomTags = "minigame" },
  { Name = "mg_ship_build", File = "rooms/mg_ship_build.lua", Layout = "mg_ship_build", RoomTags = "minigame" },
  { Name = "mg_ship_rigging", File = "rooms/mg_ship_rigging.lua", Layout = "mg_ship_rigging", RoomTags = "minigame" },
  { Name = "mg_shed_shelf", File = "rooms/mg_shed_shelf.lua", RoomTags = "minigame" },
  { Name = "mg_garden_paving", File = "rooms/mg_garden_paving.lua", RoomTags = "minigame" },
  { Name = "mg_fence_picross", File = "rooms/mg_fence_picross.lua", RoomTags = "minigame" },
  { Name = "mg_bench_dominoes", File = "rooms/mg_bench_dominoes.lua", RoomTags = "minigame" },
  { Name = "mg_mast_flags", File = "rooms/mg_mast_flags.lua", RoomTags = "minigame" },
  { Name = "mg_music_box", File = "rooms/mg_music_box.lua", RoomTags = "minigame" },
  { Name = "mg_seat_tangram", File = "rooms/mg_seat_tangram.lua", RoomTags = "minigame" },
  -- The keeper's locket seen close, opened from the interface's locket button.
  { Name = "cu_locket", File = "rooms/cu_locket.lua", RoomTags = "minigame" },
  -- The garden pond's puzzles: the stepping stones, the lily pads and the
  -- weed beds.
  { Name = "mg_pond_stones", File = "rooms/mg_pond_stones.lua", RoomTags = "minigame" },
  { Name = "mg_pond_dots", File = "rooms/mg_pond_dots.lua", RoomTags = "minigame" },
  { Name = "mg_pond_weeds", File = "rooms/mg_pond_weeds.lua", RoomTags = "minigame" },
  -- The hall's frosted window wiped clear.
  { Name = "mg_window_frost", File = "rooms/mg_window_frost.lua", RoomTags = "minigame" },
  -- The keeper's sketchbook: two figures traced, a page coloured, and two
  -- pages wiped clean.
  { Name = "mg_sketch_trace", File = "rooms/mg_sketch_trace.lua", RoomTags = "minigame" },
  { Name = "mg_sketch_colour", File = "rooms/mg_sketch_colour.lua", RoomTags = "minigame" },
  { Name = "mg_sketch_rows", File = "rooms/mg_sketch_rows.lua", RoomTags = "minigame" },
  { Name = "mg_sketch_columns", File = "rooms/mg_sketch_columns.lua", RoomTags = "minigame" },
  -- The wells and drop puzzles of the hall and the garden.
  { Name = "mg_rug_match", File = "rooms/mg_rug_match.lua", RoomTags = "minigame" },
  { Name = "mg_flag_pile", File = "rooms/mg_flag_pile.lua", RoomTags = "minigame" },
  { Name = "mg_rope_knots", File = "rooms/mg_rope_knots.lua", RoomTags = "minigame" },
  { Name = "mg_flower_boxes", File = "rooms/mg_flower_boxes.lua", RoomTags = "minigame" },
  { Name = "mg_potting_bench", File = "rooms/mg_potting_bench.lua", RoomTags = "minigame" },
  { Name = "mg_bottle_pick", File = "rooms/mg_bottle_pick.lua", RoomTags = "minigame" },
  { Name = "mg_keeper_letter", File = "rooms/mg_keeper_letter.lua", RoomTags = "minigame" },
  { Name = "mg_harbour_cards", File = "rooms/mg_harbour_cards.lua", RoomTags = "minigame" },
  { Name = "mg_chimes_simon", File = "rooms/mg_chimes_simon.lua", RoomTags = "minigame" },
  { Name = "mg_chimes_echo", File = "rooms/mg_chimes_echo.lua", RoomTags = "minigame" },
  { Name = "mg_chimes_code", File = "rooms/mg_chimes_code.lua", RoomTags = "minigame" },
  { Name = "mg_vane_boards", File = "rooms/mg_vane_boards.lua", RoomTags = "minigame" },
  { Name = "mg_clock_timer", File = "rooms/mg_clock_timer.lua", RoomTags = "minigame" },
  { Name = "mg_pantry_orders", File = "rooms/mg_pantry_orders.lua", RoomTags = "minigame" },
  -- The sundial's riddle, over a scene of its own.
  { Name = "mg_sundial_riddle", File = "rooms/mg_sundial_riddle.lua", RoomTags = "minigame" },
  { Name = "mg_chess_problem", File = "rooms/mg_chess_problem.lua", RoomTags = "minigame" },
  { Name = "mg_star_lines", File = "rooms/mg_star_lines.lua", RoomTags = "minigame" },
  { Name = "mg_tonic_mix", File = "rooms/mg_tonic_mix.lua", RoomTags = "minigame" },
  { Name = "mg_toll_coins", File = "rooms/mg_toll_coins.lua", RoomTags = "minigame" },
  -- The telescope's lens plate, after the star lines.
  { Name = "mg_star_lenses", File = "rooms/mg_star_lenses.lua", RoomTags = "minigame" },
  { Name = "mg_scrapbook", File = "rooms/mg_scrapbook.lua", RoomTags = "minigame" },
  { Name = "mg_well_match", File = "rooms/mg_well_match.lua", RoomTags = "minigame" },
  { Name = "mg_well_pebbles", File = "rooms/mg_well_pebbles.lua", RoomTags = "minigame" },
  -- The garden canal's locks, tiled bed and fountain, and the study's torn
  -- page.
  { Name = "mg_canal_locks", File = "rooms/mg_canal_locks.lua", Layout = "mg_canal_locks", RoomTags = "minigame" },
  { Name = "mg_canal_tiles", File = "rooms/mg_canal_tiles.lua", RoomTags = "minigame" },
  { Name = "mg_canal_fountain", File = "rooms/mg_canal_fountain.lua", RoomTags = "minigame" },
  { Name = "mg_torn_page", File = "rooms/mg_torn_page.lua", Layout = "mg_torn_page", RoomTags = "minigame" },
  { Name = "mg_serpent_fight", File = "rooms/mg_serpent_fight.lua", RoomTags = "minigame" },
  { Name = "mg_paving_fill", File = "rooms/mg_paving_fill.lua", RoomTags = "minigame" },
}
