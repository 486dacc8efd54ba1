-- Timed subtitle lines. Lines of one Name form one subtitle; ID picks the
-- text group that shows a line (0: the story text), Start and End its
-- window in seconds of the media it accompanies.
Subtitles = {
  { Name = "story_lamp", Text = "STORY_LAMP", Start = 0.0, End = 1.5, ID = 0 },
  { Name = "story_lamp", Text = "STORY_NIGHT", Start = 1.5, End = 3.0, ID = 0, Scale = 0.9 },
  -- The keeper speaking his note (the voice-over vo/keeper_note.ogg).
  { Name = "keeper_note", Text = "KEEPER_NOTE_1", Start = 0.0, End = 2.4, ID = 0 },
  { Name = "keeper_note", Text = "KEEPER_NOTE_2", Start = 2.6, End = 5.0, ID = 0 },
}
