-- The main menu's background: the scene the loading frame also shows.
dofile("backgrounds/main_menu.lua")
