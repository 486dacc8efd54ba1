-- Triggers the chapter primes: each runs its action list once, as soon as
-- the player is in its room and its conditions hold.
ActionTriggers = {
  -- Once the desk is searched, the keeper's note has blown into the garden.
  {
    Name = "note_in_garden",
    Action = "show_garden_note",
    Room = "garden",
    Item = "garden_note",
    KeywordsActive = "study_ho_done",
    KeywordsRemove = "got_garden_note",
    WaitForRoom = true,
  },
  -- With the key dug up, the study door catches the eye.
  {
    Name = "door_glints",
    Action = "door_glint",
    Room = "hall",
    Item = "study_door",
    KeywordsActive = "flower_bed_dug",
    KeywordsRemove = "study_door_open",
    PostLoadAction = true,
  },
  -- The chest gives up oil and wick: the lamp can be fuelled.
  {
    Name = "lamp_parts_ready",
    Action = "lamp_parts_gathered",
    Room = "study",
    ItemHidden = "sea_chest",
    KeywordsActive = "@chest_lock_done, lamp_lit",
    KeywordsRemove = "lamp_lit",
    WaitForPopups = true,
  },
  -- The first step into the study, once the door is open: a short welcome.
  -- The condition is complex logic ("%c:"), tested without precedence.
  {
    Name = "study_welcome",
    Action = "study_welcome_start",
    Room = "study",
    KeywordsActive = "%c:keyword[study_door_open] & room[study]",
    KeywordsRemove = "study_welcomed",
  },
  -- The garden lit, the night ends as the player comes back into the hall.
  {
    Name = "night_ends_in_hall",
    Action = "night_ends",
    Room = "hall",
    KeywordsActive = "garden_lit",
    KeywordsRemove = "ending_unlocked",
    WaitForRoom = true,
  },
}
