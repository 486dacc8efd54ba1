-- The formats of the rooms' text layers, keyed by the layer's name:
-- justification, scale, rotation (degrees), the text colour and a hover
-- colour whose negative components keep the text colour's.
ItemTextFormat = {
  { Name = "sign", HJust = "center", VJust = "center", Scale = 1.6, Rotation = -3,
    TextColorR = 0.98, TextColorG = 0.92, TextColorB = 0.72, TextColorA = 0.95,
    HoverColorR = 1.0, HoverColorG = 1.0, HoverColorB = 1.0, HoverColorA = 1.0, PassiveHover = true },
}
