-- The story pages: the arrival, three pages over the lighthouse at night,
-- its lamp gone dark, panning and zooming, with fades between them; the
-- player turns them (the last turns by itself). Positions are in pixels of the screen.
Storyboard = {
  { Name = "arrival", Title = "STORY_ARRIVAL_TITLE", BGScene = "images/story_dark.png", Text = "STORY_ARRIVAL",
    FromX = 0, FromY = 0, ToX = 40, ToY = 20, PanDuration = 6, ScaleFrom = 1.0, ScaleTo = 1.15, ScaleDuration = 6,
    EnterEffect = "fadein", ExitEffect = "fadeout", Next = "lamp" },
  { Name = "lamp", Title = "STORY_LAMP_TITLE", BGScene = "images/story_dark.png", Text = "STORY_LAMP",
    FromX = 40, FromY = 20, ToX = 0, ToY = 40, PanDuration = 6, ScaleFrom = 1.15, ScaleTo = 1.0,
    EnterEffect = "fadein", ExitEffect = "fadeout", Prev = "arrival", Next = "night", Sound = "ui_message" },
  { Name = "night", Title = "STORY_NIGHT_TITLE", BGScene = "images/story_dark.png", Text = "STORY_NIGHT",
    PanDuration = 4, AutoAdvance = 2, EnterEffect = "fadein", ExitEffect = "fadeout", Prev = "lamp", Next = "END" },
  -- The closing story, two pages; the game goes on to the credits after it.
  { Name = "ending", Title = "STORY_ENDING_TITLE", BGScene = "images/story_night.png", Text = "STORY_ENDING",
    PanDuration = 4, AutoAdvance = 3, EnterEffect = "fadein", ExitEffect = "fadeout", Next = "ending_dawn" },
  { Name = "ending_dawn", Title = "STORY_ENDING_DAWN_TITLE", BGScene = "images/story_night.png", Text = "STORY_ENDING_DAWN",
    PanDuration = 4, AutoAdvance = 3, EnterEffect = "fadein", ExitEffect = "fadeout", Prev = "ending", Next = "END" },
  -- The bonus story of the keeper's youth, two pages, played from the bonus
  -- menu's cutscene list once bought.
  { Name = "keeper_youth", Title = "STORY_KEEPER_YOUTH_TITLE", BGScene = "images/story_night.png",
    Text = "STORY_KEEPER_YOUTH", PanDuration = 3, AutoAdvance = 2, EnterEffect = "fadein", ExitEffect = "fadeout",
    Next = "keeper_youth_sea" },
  { Name = "keeper_youth_sea", Title = "STORY_KEEPER_YOUTH_SEA_TITLE", BGScene = "images/story_night.png",
    Text = "STORY_KEEPER_YOUTH_SEA", PanDuration = 3, AutoAdvance = 2, EnterEffect = "fadein", ExitEffect = "fadeout",
    Prev = "keeper_youth", Next = "END" },
}
