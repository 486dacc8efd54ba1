-- The formats of the rooms' text layers, keyed by the layer's name:
-- justification, scale, rotation (degrees), the text colour and a hover
-- colour whose negative components keep the text colour's.
ItemTextFormat = {
  { Name = "sign", HJust = "center", VJust = "center", Scale = 1.6, Rotation = -3,
    TextColorR = 0.98, TextColorG = 0.92, TextColorB = 0.72, TextColorA = 0.95,
    HoverColorR = 1.0, HoverColorG = 1.0, HoverColorB = 1.0, HoverColorA = 1.0, PassiveHover = true },
  -- The ship model's message line, dark on the slip's pale sky.
  { Name = "ship_build_message", HJust = "center", VJust = "center", Scale = 1.2,
    TextColorR = 0.25, TextColorG = 0.12, TextColorB = 0.05, TextColorA = 1.0 },
  -- The keeper's letter, in dark ink on its cream paper.
  { Name = "letter_line_1", HJust = "center", VJust = "center", Scale = 1.2,
    TextColorR = 0.22, TextColorG = 0.14, TextColorB = 0.08, TextColorA = 1.0 },
  { Name = "letter_line_2", HJust = "center", VJust = "center", Scale = 1.2,
    TextColorR = 0.22, TextColorG = 0.14, TextColorB = 0.08, TextColorA = 1.0 },
  { Name = "letter_line_3", HJust = "center", VJust = "center", Scale = 1.2,
    TextColorR = 0.22, TextColorG = 0.14, TextColorB = 0.08, TextColorA = 1.0 },
}
