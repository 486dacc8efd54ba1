-- The pieces of the minigames. The hidden-object list asks for five objects
-- and the three seashells counted as one group; the lock has three dials
-- (chest_dial001 to chest_dial003); the workbench takes the three lamp parts.
ItemList = {
  { Name = "study_ho_list", Item = "quill" },
  { Name = "study_ho_list", Item = "compass" },
  { Name = "study_ho_list", Item = "spyglass" },
  { Name = "study_ho_list", Item = "pocket_watch" },
  { Name = "study_ho_list", Item = "magnifier", IsStatic = true },
  { Name = "study_ho_list", Item = "seashells", IsGroup = true, GroupC = 3 },
  { Name = "chest_lock_dials", Item = "chest_dial", FromIdx = 1, ToIdx = 3, Params = "turn_sound['dial_turn']" },
  { Name = "workbench_ingredients", Item = "lantern" },
  { Name = "workbench_ingredients", Item = "oil_flask" },
  { Name = "workbench_ingredients", Item = "wick" },
}
