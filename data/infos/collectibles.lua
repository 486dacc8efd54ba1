-- The hidden collectibles: gull feathers the keeper's gulls have left about
-- the cottage. Each lies as a room item, turns now and then into its
-- glinting twin, and is collected by a click, which sets its keyword (it
-- never shows again) and counts it on the achievements' counter.
Collectibles = {
  { Name = "gull_feather_hall", MorphingItem = "gull_feather_hall_glint", DurationA = 5, DurationB = 1,
    FadeTime = 0.25, Keyword = "feather_hall_found", TriggerIncCounter = "Collectible_Count" },
}
