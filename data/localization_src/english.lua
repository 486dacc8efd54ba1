-- English texts of the sample game. The build writes them into
-- localization/english.bin with the locwriter tool.
Strings = {
  GAME_TITLE = "The Lighthouse Keeper's Secret",
  IDS_GAME_TITLE = "The Lighthouse Keeper's Secret",
  IDS_YES = "Yes",
  IDS_NO = "No",
  IDS_OK = "OK",
  OK_TXT = "OK",
  IDS_LOADING = "Loading...",
  IDS_WELCOME = "Welcome, %PARAM%!",
  IDS_FOUND_COUNT = "%PARAM1% of %PARAM2% objects found",
  UI_HINT = "Find the keeper's lamp",
  UI_HINT_CE = "Collector's Edition",
  UI_PLAY = "Play",
  UI_OPTIONS = "Options",
}
