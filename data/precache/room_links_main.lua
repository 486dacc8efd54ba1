-- Which room leads to which in the main game, and through which item: the
-- room graph a crawl of the game data finds from the hall (a test crawls the
-- sample and compares). The room cache precaches a room's neighbours by it
-- and the hint that shows the way searches it.
RoomLinks = {
  DefaultSubgame = true,
  { Name = "hall", Exits = { { Name = "study", FromItem = "exit_to_study" }, { Name = "garden", FromItem = "exit_to_garden" }, { Name = "mg_sea_painting", FromItem = "sea_painting" }, { Name = "mg_clock_face", FromItem = "hall_clock" }, { Name = "mg_hall_window", FromItem = "hall_window_glass" }, { Name = "mg_torn_map", FromItem = "torn_map" }, { Name = "mg_album_photos", FromItem = "hall_album" }, } },
  { Name = "study", Exits = { { Name = "mg_star_untangle", FromItem = "study_telescope" }, { Name = "hall", FromItem = "exit_to_hall" }, { Name = "garden", FromItem = "exit_to_garden" }, { Name = "study_shelf", FromItem = "study_bookshelf" }, { Name = "study_desk", FromItem = "study_desk" }, { Name = "mg_chart_symbols", FromItem = "study_chart" }, { Name = "mg_chest_lock", FromItem = "sea_chest" }, { Name = "mg_workbench", FromItem = "lighthouse_lamp" }, { Name = "mg_globe_rows", FromItem = "study_globe" }, { Name = "mg_balance_weights", FromItem = "study_balance" }, } },
  { Name = "garden", Exits = { { Name = "hall", FromItem = "garden_door" }, { Name = "study", FromItem = "exit_to_study" }, { Name = "mg_sundial_stones", FromItem = "sundial" }, { Name = "mg_pump_pipes", FromItem = "garden_pump" }, { Name = "mg_log_pile", FromItem = "garden_logs" }, { Name = "mg_shell_halves", FromItem = "shell_box" }, { Name = "mg_lighthouse_code", FromItem = "lighthouse_door" }, { Name = "mg_shed_shelf", FromItem = "garden_shed_shelf" }, { Name = "mg_garden_paving", FromItem = "garden_paving_slabs" }, { Name = "mg_fence_picross", FromItem = "garden_fence_panel" }, { Name = "mg_bench_dominoes", FromItem = "bench_domino_box" }, } },
  { Name = "mg_sea_painting", Exits = { } },
  { Name = "mg_clock_face", Exits = { } },
  { Name = "mg_hall_window", Exits = { } },
  { Name = "mg_torn_map", Exits = { } },
  { Name = "mg_album_photos", Exits = { } },
  { Name = "mg_star_untangle", Exits = { } },
  { Name = "study_shelf", Exits = { } },
  { Name = "study_desk", Exits = { { Name = "study_drawer", FromItem = "desk_drawer" }, } },
  { Name = "mg_chart_symbols", Exits = { } },
  { Name = "mg_chest_lock", Exits = { } },
  { Name = "mg_workbench", Exits = { } },
  { Name = "mg_globe_rows", Exits = { } },
  { Name = "mg_balance_weights", Exits = { } },
  { Name = "mg_sundial_stones", Exits = { } },
  { Name = "mg_pump_pipes", Exits = { } },
  { Name = "mg_log_pile", Exits = { } },
  { Name = "mg_shell_halves", Exits = { } },
  { Name = "mg_lighthouse_code", Exits = { } },
  { Name = "mg_shed_shelf", Exits = { } },
  { Name = "mg_garden_paving", Exits = { } },
  { Name = "mg_fence_picross", Exits = { } },
  { Name = "mg_bench_dominoes", Exits = { } },
  { Name = "study_drawer", Exits = { } },
}
