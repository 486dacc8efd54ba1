-- The animations the shell table's pairs play on their pieces: the shells
-- wander over the table's places and meet their partners halfway, the two
-- stars fly straight to each other, turning, and the driftwood simply fades.
ComboItemAnims = {
  {
    Name = "shell_pairs",
    ItemAnim = "move[shell_wander]",
    AllowGroups = true,
    WhiteList = "shells",
  },
  {
    Name = "shell_pairs",
    ItemAnim = "match_move",
    AllowGroups = true,
    WhiteList = "stars",
  },
  {
    Name = "shell_pairs",
    ItemAnim = "fade_combo",
    WhiteList = "shell_driftwood",
  },
}
