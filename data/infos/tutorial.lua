-- The tutorial a new player is offered on entering the hall for the first
-- time, once the chapter's card has gone (the card holds the screen and the
-- player's click): the Yes/No box asks whether to take it; a yes waits until
-- the key on the rug is found, then the tutorial's plate shows its word beside
-- the study door (which glints) until the door is clicked; until then the door
-- is the only thing the player may use. A no, or the end of the last step,
-- ends it for good. The first visit to the garden brings a word about
-- digging, once no popup is up; a last word waits for the player to stand in
-- the study.
Tutorial = {
  { Name = "TUTORIAL_START", Type = "starter", Message = "TUT_START", Next = "TUTORIAL_FIND_KEY",
    ConditionSet = "gamestate[game], panel_hidden[chapter]" },
  { Name = "TUTORIAL_FIND_KEY", Type = "wait", Next = "TUTORIAL_DOOR",
    EndConditionSet = "inventory[key]" },
  { Name = "TUTORIAL_DOOR", Type = "message", Message = "TUT_USE_KEY",
    MessagePos = "item[study_door]", WhiteList = "study_door",
    ActionType = "action", ActionData = "door_glint" },
  { Name = "TUTORIAL_GARDEN", Type = "message", Message = "TUT_GARDEN",
    TriggerData = "visited_garden", TriggerParams = "nopopup", Next = "TUTORIAL_STUDY" },
  { Name = "TUTORIAL_STUDY", Type = "wait", EndConditionSet = "room[study]" },
  -- The map's own tutorial, started by name the first time the map opens
  -- on easy and medium: two words about the map, then it ends.
  { Name = "tutorial_map", Type = "message", Message = "TUT_MAP", Next = "TUTORIAL_MAP_GOAL" },
  { Name = "TUTORIAL_MAP_GOAL", Type = "message", Message = "TUT_MAP_GOAL" },
  -- The locket's own tutorial, started by name the first time the locket
  -- is the player's, in another room than the one it came in.
  { Name = "tutorial_locket", Type = "message", Message = "TUT_LOCKET", Next = "TUTORIAL_LOCKET_OPEN" },
  { Name = "TUTORIAL_LOCKET_OPEN", Type = "message", Message = "TUT_LOCKET_OPEN" },
  -- The achievements' own tutorial, started once a profile's first toast in
  -- play has gone: two words about the badges, then it ends.
  { Name = "tutorial_achievement", Type = "message", Message = "TUT_ACHIEVEMENT", Next = "TUTORIAL_ACHIEVEMENT_MENU" },
  { Name = "TUTORIAL_ACHIEVEMENT_MENU", Type = "message", Message = "TUT_ACHIEVEMENT_MENU" },
  -- The word about collectibles, started by name when the first one is
  -- found on easy and medium.
  { Name = "tutorial_collectible", Type = "message", Message = "TUT_COLLECTIBLE" },
}
