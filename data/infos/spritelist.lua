-- What the loading screen loads after the splash pages, one unit at a time
-- while its progress bar moves: the interface's sprite files, the
-- animation packs, the scripts preloaded into the script cache, and the
-- precached masks and soft-body data.
Config = { FindSprites = false }
Sprites = { "ui_img/loadingsprites.lua", "ui_img/frontendsprites.lua", "ui_img/inventorysprites.lua",
  "distro/sprites.lua", "character/sprites.lua", "rooms/sprites.lua", "ui_img/hudsprites.lua",
  -- the background editor's decals, offered by its decal brush
  "decals/sprites2.lua",
  -- the particle pictures the particle editor's texture brush offers
  "effects/sprites.lua" }
Bipeds = { LoadMegaPak = true }
Scripts = { "infos[lua]" }
Masks = { LoadAll = true }
SoftbodyCache = { LoadAll = true }
