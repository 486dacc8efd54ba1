-- The tunes of the music-notes minigames: each step names the guide (the
-- line of the stave) its note belongs on and how long it sounds, in
-- seconds, before the next one plays.
MusicNotes = {
  -- The keeper's tune on the study's music box: e, d, c, g.
  {
    Name = "keeper_tune",
    Sequence = {
      { Guide = "music_box_line_e", Time = 0.6 },
      { Guide = "music_box_line_d", Time = 0.6 },
      { Guide = "music_box_line_c", Time = 0.6 },
      { Guide = "music_box_line_g", Time = 0.9 },
    },
  },
}
