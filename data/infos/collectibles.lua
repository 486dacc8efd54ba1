-- The hidden collectibles: gull feathers the keeper's gulls have left about
-- the cottage. Each lies as a room item, turns now and then into its
-- glinting twin, and is collected by a click, which sets its keyword (it
-- never shows again) and counts it on the achievements' counter.
Collectibles = {
  { Name = "gull_feather_hall", MorphingItem = "gull_feather_hall_glint", DurationA = 5, DurationB = 1,
    FadeTime = 0.25, Keyword = "feather_hall_found", TriggerIncCounter = "Collectible_Count" },
  { Name = "gull_feather_study", MorphingItem = "gull_feather_study_glint", DurationA = 5, DurationB = 1,
    FadeTime = 0.25, Keyword = "feather_study_found", TriggerIncCounter = "Collectible_Count" },
  -- The garden's bursts where it lies: its effect plays, its action hides
  -- it, and it counts at once without a flight.
  { Name = "gull_feather_garden", Keyword = "feather_garden_found", Effect = "vfx_glint", Action = "HIDE_ITEM",
    TriggerIncCounter = "Collectible_Count" },
}
