-- The sample game's sound bank: each record puts one file under a sound
-- name; records that share a name are variants of one sound, chosen at
-- random (or in turn, with Cyclic) and pitched within PitchRandMin..Max.
-- The interface sounds are the system's freedesktop theme sounds the build
-- copies beside the program as "sounds/ui/*.oga"; the sound effects are
-- made by tools/soundgen into the folder sounds/sfx. The sound map
-- (infos/soundmap.lua) makes the loops among them loops and flags some as
-- unique or interrupting; every other name is a sound event.
SoundBank = {
  -- The interface.
  { Name = "ui_click", Filename = "sounds/ui/click.oga", SoundBias = 0.8, PitchRandMin = 0.97, PitchRandMax = 1.03, ForceCache = 1 },
  { Name = "ui_message", Filename = "sounds/ui/message.oga" },
  { Name = "ui_complete", Filename = "sounds/ui/complete.oga" },
  { Name = "ui_warning", Filename = "sounds/ui/dialog-warning.oga" },

  -- What every item does unless its own sounds say otherwise.
  { Name = "item_pickup", Filename = "sounds/ui/pickup.oga", SoundBias = 0.7, PitchRandMin = 0.95, PitchRandMax = 1.05 },
  { Name = "item_pickup", Filename = "sounds/ui/pickup_alt.oga", SoundBias = 0.7, PitchRandMin = 0.95, PitchRandMax = 1.05 },
  { Name = "item_use", Filename = "sounds/ui/use.oga" },
  { Name = "item_drop", Filename = "sounds/ui/drop.oga" },
  { Name = "item_inventory", Filename = "sounds/ui/inventory.oga", SoundBias = 0.8 },
  { Name = "item_hint", Filename = "sounds/ui/hint.oga" },
  { Name = "item_correct", Filename = "sounds/ui/complete.oga" },
  { Name = "item_wrong", Filename = "sounds/ui/wrong.oga" },

  -- The objects of the cottage.
  { Name = "door_locked", Filename = "sounds/ui/wrong.oga", PitchRandMin = 0.78, PitchRandMax = 0.82 },
  { Name = "door_creak", Filename = "sounds/sfx/door_creak.ogg" },
  { Name = "dial_click", Filename = "sounds/ui/click.oga", Cyclic = true, PitchRandMin = 0.89, PitchRandMax = 0.91 },
  { Name = "dial_click", Filename = "sounds/ui/click.oga", PitchRandMin = 0.99, PitchRandMax = 1.01 },
  { Name = "dial_click", Filename = "sounds/ui/click.oga", PitchRandMin = 1.11, PitchRandMax = 1.13 },
  { Name = "shell_chime", Filename = "sounds/ui/bell.oga", SoundBias = 0.5, PitchRandMin = 1.2, PitchRandMax = 1.5 },
  { Name = "paper_rustle", Filename = "sounds/sfx/paper.ogg" },
  -- The journal opens, closes and turns its pages.
  { Name = "journal_open", Filename = "sounds/sfx/paper.ogg", PitchRandMin = 0.9, PitchRandMax = 0.92 },
  { Name = "journal_close", Filename = "sounds/sfx/paper.ogg", PitchRandMin = 0.8, PitchRandMax = 0.82 },
  { Name = "journal_page_flip", Filename = "sounds/sfx/paper.ogg", PitchRandMin = 1.05, PitchRandMax = 1.15 },
  { Name = "gravel", Filename = "sounds/sfx/gravel_1.ogg" },
  { Name = "gravel", Filename = "sounds/sfx/gravel_2.ogg" },
  { Name = "gravel", Filename = "sounds/sfx/gravel_3.ogg" },

  -- Loops: held by the objects that make them, or the rooms' ambience.
  { Name = "lamp_flicker", Filename = "sounds/sfx/lamp_flicker.ogg", SoundBias = 0.6 },
  { Name = "dial_ratchet", Filename = "sounds/sfx/dial_ratchet.ogg", SoundBias = 0.5 },
  { Name = "hearth_crackle", Filename = "sounds/sfx/hearth_crackle.ogg", SoundBias = 0.6 },
  { Name = "wind_day", Filename = "sounds/sfx/wind_day.ogg", SoundBias = 0.5 },
  { Name = "clock_tick", Filename = "sounds/sfx/clock_tick.ogg", SoundBias = 0.4 },
  { Name = "footstep", Filename = "sounds/sfx/footstep.ogg", SoundBias = 0.5, PitchRandMin = 0.95, PitchRandMax = 1.05 },
  { Name = "crickets_night", Filename = "sounds/sfx/crickets_night.ogg", SoundBias = 0.5 },

  -- The rooms' random ambient effects.
  { Name = "clock_chime", Filename = "sounds/ui/bell.oga", SoundBias = 0.35, PitchRandMin = 0.69, PitchRandMax = 0.71 },
  { Name = "bird_call", Filename = "sounds/sfx/bird_call.ogg", SoundBias = 0.6, PitchRandMin = 0.9, PitchRandMax = 1.1 },
  { Name = "owl_hoot", Filename = "sounds/sfx/owl_hoot.ogg", SoundBias = 0.6 },

  -- Minigames.
  { Name = "minigame_start", Filename = "sounds/ui/login.oga" },
  { Name = "minigame_leave", Filename = "sounds/ui/logout.oga" },
  { Name = "minigame_complete", Filename = "sounds/ui/complete.oga" },
  -- A dab of ink for every blob that wipes the hall's frosted window.
  { Name = "window_frost_splash", Filename = "sounds/sfx/ink_splash.ogg", SoundBias = 0.4, PitchRandMin = 0.85, PitchRandMax = 1.15 },

  -- The study's music box: the comb's tooth under each line of its stave.
  { Name = "note_c", Filename = "sounds/sfx/music_box_c.ogg", SoundBias = 0.8 },
  { Name = "note_d", Filename = "sounds/sfx/music_box_d.ogg", SoundBias = 0.8 },
  { Name = "note_e", Filename = "sounds/sfx/music_box_e.ogg", SoundBias = 0.8 },
  { Name = "note_f", Filename = "sounds/sfx/music_box_f.ogg", SoundBias = 0.8 },
  { Name = "note_g", Filename = "sounds/sfx/music_box_g.ogg", SoundBias = 0.8 },

  -- The storm over the garden's sea: thunder with each strike.
  { Name = "thunder", Filename = "sounds/sfx/thunder.ogg" },

  -- The hall's ship's wheel: a tick at each step of its cogs.
  { Name = "gear_tick", Filename = "sounds/sfx/clock_tick.ogg", SoundBias = 0.5, PitchRandMin = 0.7, PitchRandMax = 0.75 },

  -- The study's sticker book: a sticker taken out of the book, picked up
  -- from the page, pressed down on it and thrown away.
  { Name = "sticker_drag_from", Filename = "sounds/sfx/sticker_peel.ogg", SoundBias = 0.7 },
  { Name = "sticker_pick_up", Filename = "sounds/sfx/sticker_lift.ogg", SoundBias = 0.7 },
  { Name = "sticker_release", Filename = "sounds/sfx/sticker_press.ogg", SoundBias = 0.8 },
  { Name = "sticker_delete_item", Filename = "sounds/sfx/sticker_crumple.ogg", SoundBias = 0.7 },

  -- The in-game interface: a new goal's objective comes up.
  { Name = "objective_updated", Filename = "sounds/ui/message.oga" },

  -- The garden's old well: stones clearing, moss tearing, a hint's chime
  -- and a bomb going off.
  { Name = "well_stone_clear", Filename = "sounds/sfx/stone_clack.ogg", SoundBias = 0.7, PitchRandMin = 0.9, PitchRandMax = 1.1 },
  { Name = "well_moss_clear", Filename = "sounds/sfx/moss_rip.ogg", SoundBias = 0.8 },
  { Name = "well_hint", Filename = "sounds/sfx/well_chime.ogg", SoundBias = 0.8 },
  { Name = "well_bomb", Filename = "sounds/sfx/bomb_boom.ogg" },
}
