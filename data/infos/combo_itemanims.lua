-- The animations the workbench plays on its pieces: the lamp parts merge
-- when the recipe is made, and simply fade when the puzzle was skipped.
ComboItemAnims = {
  {
    Name = "lamp_workbench",
    ItemAnim = "recipe_merge",
    SkipFlag = 0,
    WhiteList = "lantern; oil_flask; wick",
  },
  {
    Name = "lamp_workbench",
    ItemAnim = "recipe_fade",
    SkipFlag = 1,
    AllowGroups = true,
    WhiteList = "lamp_parts",
  },
}
