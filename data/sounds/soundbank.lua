-- The sample game's sound bank: each record puts one file under a sound
-- name. The interface sounds are the system's freedesktop theme sounds the
-- build copies beside the program as "sounds/ui/*.oga".
SoundBank = {
  { Name = "ui_click", Filename = "sounds/ui/click.oga", SoundBias = 0.8, PitchRandMin = 0.97, PitchRandMax = 1.03, ForceCache = 1 },
  { Name = "ui_message", Filename = "sounds/ui/message.oga" },
  { Name = "ui_complete", Filename = "sounds/ui/complete.oga" },
  { Name = "ui_warning", Filename = "sounds/ui/dialog-warning.oga" },
}
