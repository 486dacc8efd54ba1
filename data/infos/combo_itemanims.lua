-- The animations the shell table's pairs play on their pieces: the shells
-- wander over the table's places and meet their partners halfway, the
-- driftwood simply fades.
ComboItemAnims = {
  {
    Name = "shell_pairs",
    ItemAnim = "move[shell_wander]",
    AllowGroups = true,
    WhiteList = "shells",
  },
  {
    Name = "shell_pairs",
    ItemAnim = "fade_combo",
    WhiteList = "shell_driftwood",
  },
  -- The stars among the shell table's pairs lie still and, once paired,
  -- travel straight to meet their partners, turning once on the way.
  {
    Name = "shell_pairs",
    ItemAnim = "match_move",
    AllowGroups = true,
    WhiteList = "stars",
  },
}
