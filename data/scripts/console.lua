-- The game's main script, run in the console's Lua state at start-up. The
-- program calls ReloadGame() each time the game starts or reloads.
Console = {
  TextHeight = 0.35,
  BackgroundHeight = 0.45,
}

-- The program calls OnStartUp() and SetupLanguage() while it starts, before
-- this script is loaded on the first start; they run when the game reloads.
function OnStartUp()
  LOG("OnStartUp: the sample game starts")
end

function SetupLanguage(language)
  LOG("SetupLanguage: " .. tostring(language))
end

function ReloadGame()
  LOG("ReloadGame: the sample game's scripts are loaded")
end
