-- The hidden-object list's font in English: a serif face on the desk.
HOLocFont = {
  { Language = "english", Font = "ho_list", Scale = 1.0 },
  { Language = "english", Minigame = "study_ho", Font = "ho_list_serif", Scale = 0.9 },
}
