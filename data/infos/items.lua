-- The items of the sample game. Inventory items first, then the objects of
-- the rooms (the hall's study door and drawer; the garden's flower bed; the study's
-- desk, sea chest and lamp), the exits between the rooms, the objects of the
-- hidden-object scene, the dials and code display of the chest lock and the
-- workbench's flame. "Group" and "MetaData" give each
-- item its groups and tags (inventory groups and item lists select by them).
Items = {
  -- Inventory items -------------------------------------------------------
  {
    Name = "lantern",
    Description = "ITEM_LANTERN",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    ShowHint = true,
    Group = "lamp_parts",
    MetaData = "light|quest",
    FlyInFX = "go_inv2",
    Keyword_Delete = "got_lantern",
    HintID = "HINT_ITEM_LANTERN",
  },
  {
    Name = "brass_key",
    Description = "ITEM_BRASS_KEY",
    IsInventory = true,
    -- Dug out of the flower bed, it rises from the bed before it goes
    -- into the inventory.
    FlyInFX = "video[brass_key_rise]",
    Group = "keys",
    MetaData = "metal|quest",
    CursorInvOk = "cursor_use",
    CursorInvNo = "cursor_no",
    IconOffsetX = 12,
    IconOffsetY = -8,
    -- A small key is hard to hit: a circle as wide as its diagonal.
    Hotspot = "circle",
    HintID = "HINT_ITEM_BRASS_KEY",
  },
  {
    Name = "key",
    Description = "ITEM_KEY",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    ShowFindMessage = true,
    Group = "keys",
    MetaData = "metal|quest",
    -- Under the pointer, or selected, the key lifts off the rug over its
    -- shadow.
    IsGlowing = true,
    GlowFX = "float",
    -- Picked up, its picture pops and flies into its inventory slot.
    FlyInFX = "go_inv",
    ShowHint = true,
    HintID = "HINT_ITEM_KEY",
    -- A hint on the key closes a ring of sparks round it.
    HintFX = "vfx_hint",
  },
  {
    Name = "wick",
    Description = "ITEM_WICK",
    IsInventory = true,
    Group = "lamp_parts",
    MetaData = "quest",
  },
  {
    Name = "oil_flask",
    Description = "ITEM_OIL_FLASK",
    IsInventory = true,
    Group = "lamp_parts",
    MetaData = "glass|quest",
  },
  {
    Name = "lit_lantern",
    Description = "ITEM_LIT_LANTERN",
    IsInventory = true,
    Group = "light",
    MetaData = "quest",
    Properties = "sync['lamp_light']",
  },
  {
    Name = "garden_note",
    Description = "ITEM_GARDEN_NOTE",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    -- Caught under a pebble: the first click frees it, the next takes it,
    -- straight into the inventory.
    State = "garden_note_pinned",
    OnPickup = "ADD_INVENTORY_INSTANT[garden_note] SET_KEYWORD[got_garden_note]",
    Group = "documents",
    MetaData = "paper|quest",
    Keyword_Delete = "got_garden_note",
  },
  {
    Name = "trowel",
    Description = "ITEM_TROWEL",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    ShowHint = true,
    Group = "tools",
    MetaData = "metal",
    Keyword_Delete = "got_trowel",
    -- Picked up it flies into its inventory slot, as the key does; the
    -- keyword tells the hints that the digging can start.
    FlyInFX = "go_inv",
    OnPickup = "ADD_INVENTORY SET_KEYWORD[got_trowel]",
  },
  {
    Name = "magnifier",
    Description = "ITEM_MAGNIFIER",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    Group = "tools, ho_study",
    MetaData = "glass",
    HOFoundFX = "found_ui_edgefx",
    Difficulty = 1,
  },
  {
    -- A container: what is dropped on it goes in, up to two things.
    Name = "satchel",
    Description = "ITEM_SATCHEL",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    ContainerSize = 2,
    Group = "tools",
    MetaData = "leather",
    OnPickup = "ADD_INVENTORY_INSTANT[satchel] HIDE_ITEM[$satchel|0.3]",
  },
  {
    -- A set of three, one in each room: the third completes it.
    Name = "lens_shard",
    Description = "ITEM_LENS_SHARD",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    MaxQuantity = 3,
    ShowFindMessage = true,
    Group = "lamp_parts",
    MetaData = "glass|quest",
    OnPickup = "ADD_INVENTORY_INSTANT[lens_shard] HIDE_ITEM[$lens_shard|0.3]",
  },

  -- Objects of the rooms ----------------------------------------------------
  {
    Name = "study_door",
    Description = "ITEM_STUDY_DOOR",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    GlowFX = "highlight",
    -- Selected (by a script), the door pulses instead.
    SelectedFX = "throb",
    Cursor = "cursor_inspect",
    State = "door_closed",
    Hotspot = "rectangle",
    CombineFailed = "MSG_DOOR_WONT_OPEN",
    RoomTags = "indoor",
    HintID = "HINT_ITEM_STUDY_DOOR",
    -- Hinted from across the hall: an oval ring round the door.
    HintFX = "vfx_hint_indirect",
  },
  -- The map on the hall's cabinet: a click looks closer at it.
  {
    Name = "map_scroll",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_inspect",
    State = "map_scroll_rolled",
    Hotspot = "rectangle",
    RoomTags = "indoor",
  },
  -- The cabinet's drawer in the hall: locked, it opens only while the study
  -- key is in the inventory (infos/prerequisites.lua).
  {
    Name = "hall_drawer",
    Description = "ITEM_HALL_DRAWER",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    -- Under the pointer the drawer shows its lit picture (drawer_sel.png,
    -- or drawer_open_sel.png once open).
    GlowFX = "postcat[_sel]",
    Cursor = "cursor_inspect",
    State = "hall_drawer_locked",
    Hotspot = "rectangle",
    RoomTags = "indoor",
  },
  -- The old letter the hall's drawer gives: its slot icon is
  -- ui_img/icon_old_letter_sm.png, its reward popup's icon_old_letter_lg.
  {
    Name = "old_letter",
    Description = "ITEM_OLD_LETTER",
    IsInventory = true,
    RoomTags = "indoor",
  },
  -- The keeper's note beside the study door: a click reads it.
  {
    Name = "hall_note",
    Description = "ITEM_HALL_NOTE",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_inspect",
    OnUse = "read_hall_note",
    RoomTags = "indoor",
  },
  {
    Name = "sea_chest",
    Description = "ITEM_SEA_CHEST",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    GlowFX = "soft_glow",
    Cursor = "cursor_puzzle",
    State = "sea_chest_closed",
    OnUse = "open_chest_lock",
    Keyword_Done = "chest_lock_done",
  },
  {
    Name = "study_desk",
    Description = "ITEM_STUDY_DESK",
    IsVisible = true,
    IsActive = true,
    IsSparkling = true,
    SparkleFX = "vfx_glint",
    Cursor = "cursor_search",
    OnUse = "open_study_desk",
    -- Once searched the desk stops sparkling but still takes clicks: its
    -- scene answers with the message that it was searched already.
    Keyword_Unsparkle = "study_ho_done",
  },
  -- The study's wall lever, turned like a dial; letting go of it opens the
  -- wall compartment beside it.
  {
    Name = "study_lever",
    Description = "ITEM_STUDY_LEVER",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_puzzle",
    State = "study_lever_dial",
  },
  -- The keeper's portrait: a click has him say a word about it, and the
  -- portrait and its eyes (the items tagged like its Connections name)
  -- hide while he speaks. The eyes take no clicks of their own.
  {
    Name = "study_portrait",
    Description = "ITEM_STUDY_PORTRAIT",
    IsVisible = true,
    IsActive = true,
    Connections = "keeper_portrait",
    MetaData = "keeper_portrait",
    OnUse = "ask_about_portrait",
    RoomTags = "indoor",
  },
  {
    Name = "study_portrait_eyes",
    IsVisible = true,
    MetaData = "keeper_portrait",
    RoomTags = "indoor",
  },
  {
    Name = "study_compartment",
    Description = "ITEM_STUDY_COMPARTMENT",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_inspect",
    State = "study_compartment_shut",
  },

  -- The keeper's diary on the study floor: a click left or right of its
  -- middle turns its pages (infos/book.lua); the pressed flower on its
  -- second page is a task.
  {
    Name = "diary",
    IsVisible = true,
    IsActive = true,
  },
  -- The puzzle box on the study's bookshelf opens the close-up board: its
  -- plate over the whole room and the demo board in front of it; a click on
  -- the plate beside the pieces closes it again. The plate says so (its
  -- plaque of the way out, the cursor pointing out and its description) and lights
  -- up once the board is solved.
  {
    Name = "study_puzzle_box",
    IsVisible = true,
    IsActive = true,
    OnUse = "open_study_puzzle",
  },
  {
    Name = "study_puzzle_plate",
    Description = "ITEM_STUDY_PUZZLE_PLATE",
    IsActive = true,
    -- The framework's cursor that points the way out, to the left.
    Cursor = "left",
    State = "study_puzzle_unsolved",
    Keyword_Visible = "study_puzzle_open",
    OnUse = "close_study_puzzle",
  },
  {
    Name = "study_puzzle",
    IsActive = true,
    Keyword_Visible = "study_puzzle_open",
  },
  {
    Name = "flower_bed",
    Description = "ITEM_FLOWER_BED",
    IsVisible = true,
    IsActive = true,
    State = "flower_bed_planted",
    Cursor = "cursor_inspect",
    CombinationClickThru = true,
    RoomTags = "outdoor",
  },
  {
    Name = "lighthouse_lamp",
    Description = "ITEM_LIGHTHOUSE_LAMP",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_puzzle",
    -- Dark, its state offers it to the hint (once its prerequisite holds).
    State = "lighthouse_lamp_dark",
    HintID = "HINT_ITEM_LIGHTHOUSE_LAMP",
    OnUse = "open_workbench",
    Keyword_Active = "study_door_open",
    Keyword_Done = "lamp_lit",
  },

  -- The study's panels: a barometer on the wall (a widget item; its face
  -- lights up under the pointer) and the lamp's oil gauge, an indicator
  -- whose level the study's actions set, starting empty and ratcheting up
  -- or clicking down as it moves.
  {
    Name = "study_barometer",
    IsVisible = true,
    IsActive = true,
  },
  {
    Name = "lamp_gauge",
    IsVisible = true,
    IsActive = true,
    Properties = "ChangeUpSound['dial_ratchet'], ChangeDownSound['dial_click'], StartProgress[0]",
  },

  -- The two hooks over the study's window that hold the ship's rope
  -- (infos/softbodies.lua names them as the rope's ends).
  { Name = "study_hook_left", IsVisible = true },
  { Name = "study_hook_right", IsVisible = true },

  -- The study's two pendulum clocks swing in step: one sync group keeps
  -- their animations on one clock.
  {
    Name = "study_clock_a",
    IsVisible = true,
    IsActive = true,
    -- A click sets it chiming.
    OnUse = "study_clock_chimes",
    Properties = "sync['study_clocks']",
    RoomTags = "indoor",
  },
  {
    Name = "study_clock_b",
    IsVisible = true,
    IsActive = true,
    Properties = "sync['study_clocks']",
    RoomTags = "indoor",
  },
  -- The red book on the study's shelf is a switch: a click tips it out and
  -- back, and then makes the globe glint; the glint's last key hides it.
  {
    Name = "study_lever_book",
    IsVisible = true,
    IsActive = true,
    OnUse = "SHOW_ITEM[$study_glint]",
    Properties = "ReturnOnEnd",
  },
  { Name = "study_glint", IsVisible = false, IsActive = false },

  -- The hall's candles brighten under the pointer.
  {
    Name = "candle_01",
    Description = "ITEM_CANDLE",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    GlowFX = "highlight",
    RoomTags = "indoor",
  },
  {
    Name = "candle_02",
    Description = "ITEM_CANDLE",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    GlowFX = "highlight",
    RoomTags = "indoor",
  },
  {
    Name = "candle_03",
    Description = "ITEM_CANDLE",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    GlowFX = "highlight",
    RoomTags = "indoor",
  },
  {
    Name = "candle_04",
    Description = "ITEM_CANDLE",
    IsVisible = true,
    IsActive = true,
    IsGlowing = true,
    GlowFX = "highlight",
    RoomTags = "indoor",
  },

  -- Exits: each stands in both rooms that lead to its room ----------------
  {
    Name = "exit_to_hall",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_exit",
    OnUse = "GO_ROOM[hall]",
    DisableGenericSound = true,
    Group = "exits",
    RoomTags = "cottage",
  },
  -- The garden's door to the hall asks first while the flower bed is whole.
  {
    Name = "garden_door",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_exit",
    OnUse = "leave_garden",
    DisableGenericSound = true,
    Group = "exits",
    RoomTags = "cottage",
  },
  {
    Name = "exit_to_study",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_exit",
    OnUse = "GO_ROOM[study]",
    DisableGenericSound = true,
    Keyword_Active = "study_door_open",
    Group = "exits",
    Connections = "study_door",
    RoomTags = "cottage",
  },
  -- The garden's edges: invisible zones the height of the visible garden,
  -- kept at its left and right sides whatever the window's shape; the left
  -- one leads to the hall as the door does, the right one to the study as
  -- the door there does.
  {
    Name = "garden_edge_west",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_exit",
    OnUse = "leave_garden",
    DisableGenericSound = true,
    Properties = "FillH",
    Group = "exits",
    RoomTags = "cottage",
  },
  {
    Name = "garden_edge_east",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_exit",
    OnUse = "GO_ROOM[study]",
    DisableGenericSound = true,
    Keyword_Active = "study_door_open",
    Properties = "FillH",
    Group = "exits",
    Connections = "study_door",
    RoomTags = "cottage",
  },
  {
    Name = "exit_to_garden",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_exit",
    OnUse = "GO_ROOM[garden]",
    DisableGenericSound = true,
    Group = "exits",
    RoomTags = "cottage",
  },

  -- The hidden-object scene on the study desk --------------------------------
  -- Each find leaves the scene its own way (HOFoundFX): popping in place,
  -- flying to its list entry and shattering there, shattering, dropping,
  -- hopping and dropping, fading under a puff of dust, or sparkling along its
  -- outline (the magnifier then flies to its entry).
  {
    Name = "quill",
    Description = "ITEM_QUILL",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study",
    HOFoundFX = "found_item",
    Difficulty = 0,
  },
  {
    Name = "compass",
    Description = "ITEM_COMPASS",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study",
    MetaData = "metal",
    HOFoundFX = "found_ui_shatter",
    Difficulty = 1,
  },
  {
    Name = "spyglass",
    Description = "ITEM_SPYGLASS",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study",
    MetaData = "glass|metal",
    HOFoundFX = "found_shatter",
    Difficulty = 2,
  },
  {
    Name = "pocket_watch",
    Description = "ITEM_POCKET_WATCH",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study",
    MetaData = "metal",
    HOFoundFX = "found_drop",
    ClickTolerance = 4,
    Difficulty = 2,
  },
  {
    Name = "seashell_001",
    Description = "ITEM_SEASHELL",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study, seashells",
    HOFoundFX = "found_drop_jump",
  },
  {
    Name = "seashell_002",
    Description = "ITEM_SEASHELL",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study, seashells",
    HOFoundFX = "found_effect[dust_puff]",
  },
  {
    Name = "seashell_003",
    Description = "ITEM_SEASHELL",
    IsVisible = true,
    IsActive = true,
    Group = "ho_study, seashells",
    HOFoundFX = "found_edgefx",
    Difficulty = 1,
  },

  -- The morning mist over the garden, and the clouds drifting past in the
  -- sky behind it (a scroll layer, "infos/scroll.lua") --------------------
  {
    Name = "garden_clouds",
    IsVisible = true,
    RoomTags = "outdoor",
  },
  {
    Name = "garden_sky",
    IsVisible = true,
    RoomTags = "outdoor",
  },
  -- The frog in the garden pond, seen only through the magnifying glass.
  {
    Name = "pond_frog",
    IsVisible = true,
  },

  -- The garden's bird, which flies between its perches.
  {
    Name = "bird",
    IsVisible = true,
    RoomTags = "outdoor",
  },

  -- The dials of the chest lock (their states turn through four symbols) ---
  {
    Name = "chest_dial001",
    IsVisible = true,
    IsActive = true,
    State = "chest_dial_anchor",
    Group = "chest_dials",
    Cursor = "cursor_turn",
  },
  {
    Name = "chest_dial002",
    IsVisible = true,
    IsActive = true,
    State = "chest_dial_anchor",
    Group = "chest_dials",
    Cursor = "cursor_turn",
  },
  {
    Name = "chest_dial003",
    IsVisible = true,
    IsActive = true,
    State = "chest_dial_anchor",
    Group = "chest_dials",
    Cursor = "cursor_turn",
  },

  -- The code display above the lock and the workbench's flame ------------------
  { Name = "chest_code_slot1", IsVisible = true, Group = "chest_display" },
  { Name = "chest_code_slot2", IsVisible = true, Group = "chest_display" },
  { Name = "chest_code_slot3", IsVisible = true, Group = "chest_display" },
  { Name = "workbench_flame", Group = "videos" },
  -- The minigames' triggers: the cracked glass of the hall's left window
  -- (gone once mended), the torn map on the hall table and the garden's
  -- sundial; the keeper's chart in the study's wall compartment.
  {
    Name = "hall_window_glass",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_inspect",
    OnUse = "open_hall_window",
    Keyword_Delete = "window_mended",
  },
  {
    Name = "torn_map",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_inspect",
    OnUse = "open_torn_map",
  },
  {
    Name = "sundial",
    IsVisible = true,
    IsActive = true,
    Cursor = "cursor_inspect",
    OnUse = "open_sundial",
  },
  {
    Name = "sea_chart",
    IsInventory = true,
    IsVisible = true,
    IsActive = true,
    MetaData = "quest",
    Keyword_Delete = "chart_taken",
    OnPickup = "ADD_INVENTORY_INSTANT[sea_chart] SET_KEYWORD[chart_taken]",
  },
  -- The minigames' pieces: the hall window's pots and panes, the sundial's
  -- stones, levers, gnomon marks, knobs and rings (one record per
  -- variation), the torn map's pieces, its scrap and its scatter button.
  { Name = "pot_red", IsVisible = true, IsActive = true },
  { Name = "pot_blue", IsVisible = true, IsActive = true },
  { Name = "pot_yellow", IsVisible = true, IsActive = true },
  { Name = "pane1_red", IsVisible = true, IsActive = true },
  { Name = "pane2_blue", IsVisible = true, IsActive = true },
  { Name = "pane3_yellow", IsVisible = true, IsActive = true },
  { Name = "pane4_red", IsVisible = true, IsActive = true },
  { Name = "pane5_blue", IsVisible = true, IsActive = true },
  { Name = "stone_a_001", IsVisible = true, IsActive = true },
  { Name = "stone_a_002", IsVisible = true, IsActive = true },
  { Name = "stone_a_003", IsVisible = true, IsActive = true },
  { Name = "stone_b_001", IsVisible = true, IsActive = true },
  { Name = "stone_b_002", IsVisible = true, IsActive = true },
  { Name = "stone_b_003", IsVisible = true, IsActive = true },
  { Name = "stone_c_001", IsVisible = true, IsActive = true },
  { Name = "stone_c_002", IsVisible = true, IsActive = true },
  { Name = "stone_c_003", IsVisible = true, IsActive = true },
  { Name = "stone_d_001", IsVisible = true, IsActive = true },
  { Name = "stone_d_002", IsVisible = true, IsActive = true },
  { Name = "stone_d_003", IsVisible = true, IsActive = true },
  { Name = "lever_a_001", IsVisible = true, IsActive = true },
  { Name = "lever_a_002", IsVisible = true, IsActive = true },
  { Name = "lever_a_003", IsVisible = true, IsActive = true },
  { Name = "lever_b_001", IsVisible = true, IsActive = true },
  { Name = "lever_b_002", IsVisible = true, IsActive = true },
  { Name = "lever_b_003", IsVisible = true, IsActive = true },
  { Name = "gnomon_a_001", IsVisible = true, IsActive = true },
  { Name = "gnomon_a_002", IsVisible = true, IsActive = true },
  { Name = "gnomon_a_003", IsVisible = true, IsActive = true },
  { Name = "gnomon_b_001", IsVisible = true, IsActive = true },
  { Name = "gnomon_b_002", IsVisible = true, IsActive = true },
  { Name = "gnomon_b_003", IsVisible = true, IsActive = true },
  { Name = "knob_a_001", IsVisible = true, IsActive = true },
  { Name = "knob_a_002", IsVisible = true, IsActive = true },
  { Name = "knob_a_003", IsVisible = true, IsActive = true },
  { Name = "knob_a_004", IsVisible = true, IsActive = true },
  { Name = "knob_b_001", IsVisible = true, IsActive = true },
  { Name = "knob_b_002", IsVisible = true, IsActive = true },
  { Name = "knob_b_003", IsVisible = true, IsActive = true },
  { Name = "knob_b_004", IsVisible = true, IsActive = true },
  { Name = "ring_outer_001", IsVisible = true, IsActive = true },
  { Name = "ring_outer_002", IsVisible = true, IsActive = true },
  { Name = "ring_outer_003", IsVisible = true, IsActive = true },
  { Name = "ring_outer_004", IsVisible = true, IsActive = true },
  { Name = "ring_inner_001", IsVisible = true, IsActive = true },
  { Name = "ring_inner_002", IsVisible = true, IsActive = true },
  { Name = "ring_inner_003", IsVisible = true, IsActive = true },
  { Name = "ring_inner_004", IsVisible = true, IsActive = true },
  { Name = "map_1", IsVisible = true, IsActive = true },
  { Name = "map_2", IsVisible = true, IsActive = true },
  { Name = "map_3", IsVisible = true, IsActive = true },
  { Name = "map_4", IsVisible = true, IsActive = true },
  { Name = "map_5", IsVisible = true, IsActive = true },
  { Name = "map_6", IsVisible = true, IsActive = true },
  { Name = "map_decoy", IsVisible = true, IsActive = true },
  { Name = "torn_map_reset", IsVisible = true, IsActive = true },
}
