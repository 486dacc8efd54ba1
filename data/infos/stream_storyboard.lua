-- The stream storyboard: the sample clip three times, stretched over the
-- screen with fades, then at its own size (scaled to cover the screen one
-- way) with the subtitle "story_lamp" for its text. Each page advances
-- when its clip ends.
StreamStoryboard = {
  { Name = "stream_intro", Next = "stream_lamp", Video = "intro", Title = "STORY_ARRIVAL_TITLE",
    Text = "STORY_ARRIVAL", FitToScreen = true, FadeIn = true, FadeOut = true, FadeTime = 0.5 },
  { Name = "stream_lamp", Next = "stream_night", Video = "intro", Title = "STORY_LAMP_TITLE",
    Subtitle = "story_lamp" },
  { Name = "stream_night", Video = "intro", Title = "STORY_NIGHT_TITLE", Text = "STORY_NIGHT", FitToScreen = true,
    FadeOut = true, FadeTime = 1.0 },
}
