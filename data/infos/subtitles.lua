-- Timed subtitle lines. Lines of one Name form one subtitle; ID picks the
-- text group that shows a line (0: the story text), Start and End its
-- window in seconds of the media it accompanies.
Subtitles = {
  { Name = "story_lamp", Text = "STORY_LAMP", Start = 0.0, End = 1.5, ID = 0 },
  { Name = "story_lamp", Text = "STORY_NIGHT", Start = 1.5, End = 3.0, ID = 0, Scale = 0.9 },
}
