-- The pieces of the minigames. The hidden-object list asks for four objects
-- and the three seashells counted as one group (the magnifier is the reward
-- for finding them); the lock has three dials
-- (chest_dial001 to chest_dial003); the workbench takes the three lamp parts.
ItemList = {
  { Name = "study_ho_list", Item = "quill" },
  { Name = "study_ho_list", Item = "compass" },
  { Name = "study_ho_list", Item = "spyglass" },
  { Name = "study_ho_list", Item = "pocket_watch" },
  { Name = "study_ho_list", Item = "seashells", IsGroup = true, GroupC = 3 },
  { Name = "chest_lock_dials", Item = "chest_dial", FromIdx = 1, ToIdx = 3, Params = "turn_sound['dial_turn']" },
  { Name = "workbench_ingredients", Item = "lantern" },
  { Name = "workbench_ingredients", Item = "oil_flask" },
  { Name = "workbench_ingredients", Item = "wick" },
  -- The hall window: three pots of paint and five panes, the first
  -- starting blue.
  { Name = "hall_window_panes", Item = "pot_red", CustomData = "source[red]" },
  { Name = "hall_window_panes", Item = "pot_blue", CustomData = "source[blue]" },
  { Name = "hall_window_panes", Item = "pot_yellow", CustomData = "source[yellow]" },
  { Name = "hall_window_panes", Item = "pane1_red", CustomData = "red,blue" },
  { Name = "hall_window_panes", Item = "pane2_blue", CustomData = "blue" },
  { Name = "hall_window_panes", Item = "pane3_yellow", CustomData = "yellow" },
  { Name = "hall_window_panes", Item = "pane4_red", CustomData = "red" },
  { Name = "hall_window_panes", Item = "pane5_blue", CustomData = "blue" },
  -- The sundial: four stones of three marks; two levers moving the two
  -- gnomon marks; two knobs turning the two rings.
  { Name = "sundial_stones", Item = "stone_a", VariationC = 3 },
  { Name = "sundial_stones", Item = "stone_b", VariationC = 3 },
  { Name = "sundial_stones", Item = "stone_c", VariationC = 3 },
  { Name = "sundial_stones", Item = "stone_d", VariationC = 3 },
  { Name = "sundial_levers", Item = "lever_a", VariationC = 3, CustomData = "lever_a[ring_a:2,ring_b]" },
  { Name = "sundial_levers", Item = "lever_b", VariationC = 3, CustomData = "lever_b[ring_b]" },
  { Name = "sundial_levers", Item = "gnomon_a", VariationC = 3, CustomData = "ring_a" },
  { Name = "sundial_levers", Item = "gnomon_b", VariationC = 3, CustomData = "ring_b" },
  { Name = "sundial_rings", Item = "knob_a", VariationC = 4, CustomData = "knob_a[outer]" },
  { Name = "sundial_rings", Item = "knob_b", VariationC = 4, CustomData = "knob_b[inner]" },
  { Name = "sundial_rings", Item = "ring_outer", VariationC = 4, CustomData = "outer" },
  { Name = "sundial_rings", Item = "ring_inner", VariationC = 4, CustomData = "inner" },
  -- The torn map's six pieces and the scrap that is no piece of it.
  { Name = "torn_map_pieces", Item = "map_1", CustomData = "piece" },
  { Name = "torn_map_pieces", Item = "map_2", CustomData = "piece" },
  { Name = "torn_map_pieces", Item = "map_3", CustomData = "piece" },
  { Name = "torn_map_pieces", Item = "map_4", CustomData = "piece" },
  { Name = "torn_map_pieces", Item = "map_5", CustomData = "piece" },
  { Name = "torn_map_pieces", Item = "map_6", CustomData = "piece" },
  { Name = "torn_map_pieces", Item = "map_decoy", CustomData = "decoy" },
}
