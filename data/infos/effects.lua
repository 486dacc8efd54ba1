-- The named effects of the sample game: sparkles, hints, puffs and glows
-- that items, actions, hints and minigames start by name. "Type" names the
-- kind of effect; a later entry of a name is another look of the same
-- effect, picked at random.
Effects = {
  -- Hints ----------------------------------------------------------------
  -- The item hint: six sparks close in on the item and circle it.
  { Name = "vfx_hint", Type = "hint", File = "effects/hand_sparkle.p2d", Duration = 3 },
  -- The study door's hint from the hall: an oval ring stretched to the
  -- screen.
  { Name = "vfx_hint_indirect", Type = "hint_oval", File = "effects/hand_sparkle.p2d", Duration = 3 },
  -- A glint on a sparkling object: one burst at its centre.
  { Name = "vfx_glint", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  -- The hint actions' ring: it neither closes in nor widens when it goes.
  { Name = "hint_ring", Type = "hint2", File = "effects/hand_sparkle.p2d", Duration = 2,
    DefaultParams = "SpeedFactor[1.2]" },
  -- On the map, sparks over an area that has opened and is not visited yet.
  { Name = "vfx_newarea", Type = "part", File = "effects/hand_sparkle.p2d", Duration = -1 },

  -- Sparkles and puffs ---------------------------------------------------
  -- The door's glint and the desk's sparkle: two looks.
  { Name = "sparkle", Type = "part_point", File = "effects/sparkle.p2d", Duration = 1.5, DefaultParams = "scale[1.0]" },
  { Name = "sparkle", File = "effects/hand_sparkle.p2d", Duration = 1.5, OffsetY = -8 },
  -- Earth thrown up by the trowel, and by a find that leaves in a puff.
  { Name = "dust_puff", Type = "part_trigger", File = "effects/spray_burst.p2d", Items = "earth_puff" },
  -- A few small sparks rising over the study's fire, for as long as it
  -- burns.
  { Name = "chimney_sparks", Type = "part", File = "effects/chimney_sparks.p2d", Duration = -1 },
  -- The trail of a page flying to the journal.
  { Name = "vfx_add_journal", Type = "part_trail", File = "effects/spray_trail.p2d", Duration = 1.5 },
  -- Fireflies round the lamp post, and the trail of one on the move.
  { Name = "firefly", Type = "fuzzypart", File = "effects/hand_sparkle.p2d", Duration = -1 },
  { Name = "firefly_trail", Type = "fuzzytrail", File = "effects/hand_sparkle.p2d", Duration = 2 },

  -- Outlines and shapes --------------------------------------------------
  { Name = "chest_shimmer", Type = "edge_part", File = "effects/fx_found_edge.p2d", Duration = 1.5,
    DefaultParams = "granularity[4],type[outline]" },
  { Name = "drawer_burst", Type = "edge_trigger", File = "effects/fx_found_edge.p2d" },
  { Name = "pond_glimmer", Type = "inside_part", File = "effects/hand_sparkle.p2d", Duration = 4 },
  { Name = "pond_splash", Type = "inside_trigger", File = "effects/spray_burst.p2d" },

  -- Minigames' item effects: the minigame's name and the event ---------
  -- A map piece laid home glints along its torn edge.
  { Name = "torn_map_oncorrect", Type = "edge_trigger", File = "effects/fx_found_edge.p2d" },
  -- The sea painting: a piece taken up, one in its right place, one that
  -- is not.
  { Name = "sea_painting_onswapstart", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "sea_painting_oncorrect", Type = "part_trigger", File = "effects/sparkle.p2d" },
  { Name = "sea_painting_onwrong", Type = "part_trigpoint", File = "effects/spray_burst.p2d" },

  -- Pictures, words and clips --------------------------------------------
  -- The lit lamp's glow: the glow three times over.
  { Name = "lamp_glow", Type = "sprite", File = "effects/glow_fade.png", Duration = 2.5, OffsetY = -40,
    Items = "glow_fade, glow_fade" },
  -- The count of a lens shard found, rising from where it lay.
  { Name = "shard_found", Type = "text", File = "Default", Duration = 1.5, DefaultParams = "ITEM_LENS_SHARD" },
  -- The key's picture swelling as it fades over the unlocked door.
  { Name = "key_used", Type = "fadeimage", File = "", Duration = 0.8 },
  -- A picture breaking into flying shards.
  { Name = "shatter", Type = "shatter", File = "", Duration = 1.5, DefaultParams = "width[5],height[4]" },
  { Name = "match3_shatter", Type = "shatter", File = "", Duration = 5, DefaultParams = "type['rect'],nofade" },
  -- The keeper's wave from the hall portrait, the candle's scene and its
  -- movie (one of two clips).
  { Name = "keeper_wave", Type = "video", File = "study_glint", DefaultParams = "noloop" },
  { Name = "candle_scene", Type = "video_centered", File = "study_glint", DefaultParams = "noloop" },
  { Name = "candle_stream", Type = "stream", File = "candle, intro" },

  -- The lighthouse beam ----------------------------------------------------
  { Name = "beam_sweep", Type = "line_move", File = "effects/hand_sparkle.p2d",
    DefaultParams = "x0[0.55],y0[0.2],x1[0.7],y1[0.3],x2[0.85],y2[0.25],speed[0.5]" },
  { Name = "beam_glow", Type = "line", File = "effects/hand_sparkle.p2d",
    DefaultParams = "x0[0.55],y0[0.2],x1[0.85],y1[0.25],speed[0.4]" },
  { Name = "beam_loop", Type = "line_loop", File = "effects/hand_sparkle.p2d",
    DefaultParams = "x0[0.55],y0[0.2],x1[0.7],y1[0.12],x2[0.85],y2[0.2],speed[0.6]" },
  { Name = "beam_spark", Type = "line_trigger", File = "effects/hand_burst.p2d",
    DefaultParams = "x0[0.55],y0[0.2],x1[0.85],y1[0.25],speed[0.8]" },

  -- Minigame pieces' item animations ----------------------------------------
  -- A glint where a ship's chart picture has changed.
  { Name = "chart_glint", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  -- The hedge maze's walker: a puff at every step, a burst at home.
  { Name = "maze_step", Type = "part_trigpoint", File = "effects/spray_burst.p2d" },
  { Name = "maze_home", Type = "part_trigger", File = "effects/sparkle.p2d" },
  -- The untangled stars and the garden puzzle's stones: a sparkle as each
  -- comes into play and as it turns.
  { Name = "star_untangle_OnStart", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "star_untangle_OnRotate", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "garden_puzzle_OnStart", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "garden_puzzle_OnRotate", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  -- Sparks running along the links of the pond's stones and dots and the
  -- traced stars.
  { Name = "pond_stones", Type = "line_move", File = "effects/hand_sparkle.p2d", DefaultParams = "speed[0.5]" },
  { Name = "pond_dots", Type = "line_move", File = "effects/hand_sparkle.p2d", DefaultParams = "speed[0.5]" },
  { Name = "star_trace", Type = "line", File = "effects/hand_sparkle.p2d", DefaultParams = "speed[0.4]" },
  -- The only pair of the shell table: a puff where each shell leaves the
  -- sand, a trail behind its icon, a sparkle where the two icons meet.
  { Name = "shell_only_onbegin", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "shell_only_onfollow", Type = "part_trail", File = "effects/spray_trail.p2d", Duration = 2 },
  { Name = "shell_only_onmatch", Type = "part_trigger", File = "effects/sparkle.p2d" },

  -- The garden's old well: a stone cleared, moss torn, a hinted stone and
  -- a bomb's blast over the cells it strikes.
  { Name = "well_stone_burst", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "well_moss_puff", Type = "part_trigger", File = "effects/spray_burst.p2d" },
  { Name = "well_hint_glow", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "well_bomb_blast", Type = "part_trigger", File = "effects/sparkle.p2d" },

  -- The sea serpent's fight: a burst on the rune shot, a puff of spray
  -- where a shot misses.
  { Name = "serpent_rune_hit", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
  { Name = "lantern_miss", Type = "part_trigpoint", File = "effects/spray_burst.p2d" },
  -- The terrace paving: a puff of dust where a flag is laid.
  { Name = "paving_fill_onfill", Type = "part_trigpoint", File = "effects/hand_burst.p2d" },
}
