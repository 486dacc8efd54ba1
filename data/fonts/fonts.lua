-- The fonts of each language: an array of font entries per language, read
-- when a language is applied. Outline fonts name a face ("File"): a file of
-- fonts/ in the game's data, else the system's DejaVu faces. Bitmap fonts
-- name their font file ("Bitmap"), made by the fontgen tool.
FONTS = {
  english = {
    { Name = "Default", File = "DejaVuSans", Height = 24, Border = true },
    { Name = "SmallFont", File = "DejaVuSans", Height = 14 },
    { Name = "tinyfont", File = "DejaVuSansMono", Height = 11 },
    { Name = "Title", Bitmap = "fonts/title.lua", Highlight = { 1.0, 0.8, 0.3, 1.0 } },
  },
  -- German sets in the same faces.
  deutsch = { MapTo = "english" },
}
