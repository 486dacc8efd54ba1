-- The fonts of each language: an array of font entries per language, read
-- when a language is applied. The sample game draws no text yet, so every
-- language has none.
FONTS = {
  english = {},
}
