-- German texts of the sample game's front end: the main menu, the
-- settings, the players, the languages, the credits and the achievements
-- list. Texts of the game itself not given here show in their key's words.
-- The build writes them into localization/deutsch.bin with the locwriter
-- tool.
Strings = {
  GAME_TITLE = "Das Geheimnis des Leuchtturmwärters",
  IDS_GAME_TITLE = "Das Geheimnis des Leuchtturmwärters",
  IDS_YES = "Ja",
  IDS_NO = "Nein",
  IDS_OK = "OK",
  OK_TXT = "OK",
  YES_TXT = "Ja",
  NO_TXT = "Nein",
  CANCEL_TXT = "Abbrechen",
  IDS_LOADING = "Lädt...",
  QUIT_YES_NO = "Möchtest du das Spiel wirklich beenden?",
  MENU_PLAY = "Spielen",
  MENU_SETTINGS = "Einstellungen",
  MENU_PROFILE = "Spieler wechseln",
  MENU_ACHIEVEMENTS = "Erfolge",
  MENU_MORE_GAMES = "Weitere Spiele",
  MENU_QUIT = "Beenden",
  GAME_PAUSED_TXT = "Das Spiel ist angehalten. Klicke, um weiterzuspielen.",
  MENU_EPILOGUE = "Epilog",
  GAME_OVER_TXT = "Du hast diese Geschichte beendet. Danke fürs Spielen!",
  FINISH_MAIN_GAME_FIRST = "Beende zuerst die Hauptgeschichte, um den Epilog zu öffnen.",
}

Strings.SETTINGS_TITLE = "Einstellungen"
Strings.SET_FULLSCREEN = "Vollbild"
Strings.SET_HINTS = "Hinweise"
Strings.SET_SYSTEM_CURSOR = "System-Mauszeiger"
Strings.SET_NOTIFICATIONS = "Erfolgsmeldungen"
Strings.SET_MUSIC = "Musik"
Strings.SET_SOUND = "Geräusche"
Strings.SET_VOICE = "Sprache"
Strings.SET_GAMMA = "Helligkeit"
Strings.SET_LANGUAGE = "Sprache"
Strings.SET_CREDITS = "Mitwirkende"
Strings.SET_RESUME = "Weiter"
Strings.SET_DIFFICULTY = "Schwierigkeit"
Strings.RESOLUTION_TOO_SMALL_TXT = "Der Bildschirm ist für ein Fenster zu klein."
Strings.PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT = "Vollbild braucht einen Bildschirm im Querformat."
Strings.PROFILE_TITLE = "Spieler"
Strings.PROFILE_NEW = "Neu"
Strings.PROFILE_DELETE = "Löschen"
Strings.CREATE_TITLE = "Gib deinen Namen ein"
Strings.DEFAULT_NAME = "Wärter"
Strings.DEFAULT_NAME_GOLD = "Wärter"
Strings.CONFIRM_DELETE_PROFILE = "Diesen Spieler löschen?"
Strings.TOO_MANY_PROFILES = "Zu viele Spieler"
Strings.TOO_MANY_PROFILES_TXT = "Es gibt höchstens %PARAM% Spieler. Lösche zuerst einen."
Strings.NAME_ERROR = "Bitte wähle einen anderen Namen."
Strings.ERROR_NAME_EMPTY = "Gib einen Namen für den neuen Spieler ein."
Strings.ERROR_NAME_TOO_LONG = "Dieser Name ist zu lang."
Strings.ERROR_NAME_ALLSPACE = "Ein Name braucht mehr als Leerzeichen."
Strings.ERROR_NAME_DUPLICATE = "Einen Spieler dieses Namens gibt es schon."
Strings.DEFAULT_LOC = "Leuchtturm"
Strings.NAME_CHAR_REFUSED = "Nur Buchstaben und Ziffern"
Strings.SAVE_FAILED_HEADER = "Speichern fehlgeschlagen"
Strings.SAVE_FAILED_MSG = "Das Spiel konnte nicht gespeichert werden. Was seit dem letzten Speichern geschah, geht beim Beenden verloren."
Strings.BROWSER_FAILED_HEADER = "Kein Webbrowser"
Strings.BROWSER_FAILED_MSG = "Kein Webbrowser konnte die Seite zeigen:"
Strings.ARROW_UP = "^"
Strings.ARROW_DOWN = "v"
Strings.LANGUAGE_TITLE = "Sprache"
Strings.CREDITS_BACK = "Zurück"
Strings.ACHIEVEMENTS_TITLE = "Erfolge"
Strings.LINKS_TITLE = "Weitere Spiele"
Strings.HINT_TELEPORT_GO = "Hingehen"
Strings.HINT_TELEPORT_STAY = "Bleiben"
Strings.CONFIRM_ABORT_TUTORIAL = "Das Tutorial beenden?"
Strings.TUT_CLOSE = "OK"
Strings.TUT_ABORT = "Tutorial beenden"
Strings.TUT_SKIP_REST = "Keine Tipps mehr"
Strings.linktrace_no_moves_header = "Kein Weg weiter"
Strings.linktrace_no_moves_txt = "Alle Linien von diesem Stern sind gezogen. Klicke den letzten Stern noch einmal, um zurückzugehen."
