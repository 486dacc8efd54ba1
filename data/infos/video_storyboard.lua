-- The video storyboard: three pages, each a keyframed scene fading in from
-- black and out to black, advancing by itself when its scene ends. The
-- second page's text is the subtitle "story_lamp", whose lines follow the
-- scene's time.
VideoStoryboard = {
  { Name = "story_arrival", Next = "story_lamp", Video = "demo_scene", Title = "STORY_ARRIVAL_TITLE",
    Text = "STORY_ARRIVAL", FadeIn = 0.5, FadeOut = 0.5, NavDelay = 1 },
  { Name = "story_lamp", Next = "story_night", Video = "story_lamp", Title = "STORY_LAMP_TITLE",
    Text = "story_lamp", Caption = "STORY_LAMP_TITLE", Sound = "ui_message" },
  { Name = "story_night", Video = "story_night", Title = "STORY_NIGHT_TITLE", Text = "STORY_NIGHT",
    FadeOut = 1.0 },
}
