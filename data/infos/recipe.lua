-- The workbench's recipe: the lantern with oil and a wick gives the lit
-- lantern that relights the lamp.
Recipe = {
  {
    Name = "lantern_fuel",
    Item1 = "lantern",
    Item2 = "oil_flask, wick",
    Result = "lit_lantern",
    ResultAction = "light_lantern",
    ResultTarget = "lighthouse_lamp",
    CompleteKeyword = "lamp_lit",
    ExactMatch = true,
  },
  -- The balance's pans: each pan that weighs what it should glints on the
  -- gauge.
  { Name = "pans_level", Item1 = "pan_a", ResultAction = "pans_level_glint", ResultTarget = "bp_gauge" },
  { Name = "pans_level", Item1 = "pan_b", ResultAction = "pans_level_glint", ResultTarget = "bp_gauge" },
  { Name = "pans_level", Item1 = "pan_c", ResultAction = "pans_level_glint", ResultTarget = "bp_gauge" },
}
