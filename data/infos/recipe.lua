-- The workbench's recipe: the lantern with oil and a wick, and nothing else
-- of the bench, gives the lit lantern that relights the lamp; the bench's
-- lantern glows as it catches.
Recipe = {
  {
    Name = "lantern_fuel",
    Item1 = "bench_lantern",
    Item2 = "bench_oil_flask",
    Item3 = "bench_wick",
    Result = "lit_lantern",
    ResultAction = "light_lantern",
    ResultTarget = "bench_lantern",
    CompleteKeyword = "lamp_lit",
    ExactMatch = true,
  },
  -- The balance's pans: each pan that weighs what it should glints on the
  -- gauge.
  { Name = "pans_level", Item1 = "pan_a", ResultAction = "pans_level_glint", ResultTarget = "bp_gauge" },
  { Name = "pans_level", Item1 = "pan_b", ResultAction = "pans_level_glint", ResultTarget = "bp_gauge" },
  { Name = "pans_level", Item1 = "pan_c", ResultAction = "pans_level_glint", ResultTarget = "bp_gauge" },
  -- The bookshelf's pairs: a half picked makes its other half glint.
  { Name = "shelf_sets", Item1 = "shelf_book_red_a", ResultAction = "shelf_half_glint", ResultTarget = "shelf_book_red_b" },
  { Name = "shelf_sets", Item1 = "shelf_book_red_b", ResultAction = "shelf_half_glint", ResultTarget = "shelf_book_red_a" },
  { Name = "shelf_sets", Item1 = "shelf_book_blue_a", ResultAction = "shelf_half_glint", ResultTarget = "shelf_book_blue_b" },
  { Name = "shelf_sets", Item1 = "shelf_book_blue_b", ResultAction = "shelf_half_glint", ResultTarget = "shelf_book_blue_a" },
  { Name = "shelf_sets", Item1 = "shelf_candle_a", ResultAction = "shelf_half_glint", ResultTarget = "shelf_candle_b" },
  { Name = "shelf_sets", Item1 = "shelf_candle_b", ResultAction = "shelf_half_glint", ResultTarget = "shelf_candle_a" },
  { Name = "shelf_sets", Item1 = "shelf_inkwell_a", ResultAction = "shelf_half_glint", ResultTarget = "shelf_inkwell_b" },
  { Name = "shelf_sets", Item1 = "shelf_inkwell_b", ResultAction = "shelf_half_glint", ResultTarget = "shelf_inkwell_a" },
  { Name = "shelf_sets", Item1 = "shelf_hourglass_a", ResultAction = "shelf_half_glint", ResultTarget = "shelf_hourglass_b" },
  { Name = "shelf_sets", Item1 = "shelf_hourglass_b", ResultAction = "shelf_half_glint", ResultTarget = "shelf_hourglass_a" },
  -- The hall's bottles: a bottle picked has its label glint, once.
  { Name = "bottle_labels", Item1 = "bottle_red", ResultAction = "bottle_label_glint", ResultTarget = "bottle_red" },
  { Name = "bottle_labels", Item1 = "bottle_green", ResultAction = "bottle_label_glint", ResultTarget = "bottle_green" },
  { Name = "bottle_labels", Item1 = "bottle_blue", ResultAction = "bottle_label_glint", ResultTarget = "bottle_blue" },
  { Name = "bottle_labels", Item1 = "bottle_amber", ResultAction = "bottle_label_glint", ResultTarget = "bottle_amber" },
  -- The chimes: each tube of the tune rung right glints; each key of the
  -- chimes' code pressed right glints, and stays counted.
  { Name = "chime_tune", Item1 = "chime_1", ResultAction = "chime_glint", ResultTarget = "chime_1" },
  { Name = "chime_tune", Item1 = "chime_2", ResultAction = "chime_glint", ResultTarget = "chime_2" },
  { Name = "chime_tune", Item1 = "chime_3", ResultAction = "chime_glint", ResultTarget = "chime_3" },
  { Name = "chime_tune", Item1 = "chime_4", ResultAction = "chime_glint", ResultTarget = "chime_4" },
  { Name = "code_lights", Item1 = "chime_key_1", ResultAction = "chime_glint", ResultTarget = "chime_key_1" },
  { Name = "code_lights", Item1 = "chime_key_2", ResultAction = "chime_glint", ResultTarget = "chime_key_2" },
  { Name = "code_lights", Item1 = "chime_key_3", ResultAction = "chime_glint", ResultTarget = "chime_key_3" },
  { Name = "code_lights", Item1 = "chime_key_4", ResultAction = "chime_glint", ResultTarget = "chime_key_4" },
  -- The lighthouse door's code: each window set to its sign glints, again
  -- whenever it is set anew.
  { Name = "lighthouse_beams", Item1 = "code_pos_a_001", ResultAction = "beam_window_glint", ResultTarget = "code_pos_a_001" },
  { Name = "lighthouse_beams", Item1 = "code_pos_b_001", ResultAction = "beam_window_glint", ResultTarget = "code_pos_b_001" },
  { Name = "lighthouse_beams", Item1 = "code_pos_c_001", ResultAction = "beam_window_glint", ResultTarget = "code_pos_c_001" },
  { Name = "lighthouse_beams", Item1 = "code_pos_d_001", ResultAction = "beam_window_glint", ResultTarget = "code_pos_d_001" },
}
