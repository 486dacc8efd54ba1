-- The window sizes the developer menu's "Screen Emulation" runs the
-- windowed game at; a size equal to the screen's width or height is left out.
ScreenEmulation = { "1024x768", "800x600", "1280x720", "1024" }
