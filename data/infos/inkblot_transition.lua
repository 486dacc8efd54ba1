-- The ink-blot room transitions: blots of ink spread over items of the new
-- room one after another (Item, Type, Inkblot image, Scale, Time, Delay),
-- a scene may play over the splash (Video) or inside its picture of the
-- room (VideoBg), and the old picture fades out from FadeDelay on.
InkblotTransition =
{
  -- Into the hall from the garden: the ink comes through the study door,
  -- then over the rug, over a dark wash.
  {
    Name = "ink_hall",
    VideoBg = "cutscenes/ink_bg.lua",
    FadeDelay = 1.2,
    Duration = 1.5,
    Inkblots =
    {
      { Item = "study_door", Type = "inkblot", Scale = { 0.2, 1.4 }, Time = 1.0, Delay = 0.0 },
      { Item = "hall_rug", Type = "inkblot", Scale = { 0.2, 1.2 }, Time = 1.0, Delay = 0.4 },
    },
  },
}
