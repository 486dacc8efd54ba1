-- The question at the lamp once oil and wick are out of the chest, and what
-- it says once it burns. Clicks may pass to the lamp and the chest.
InteractiveScenes = {
  {
    Name = "lamp_question",
    Panel = "interaction",
    Title = "INTERACT_LAMP_TITLE",
    Text = "INTERACT_LAMP_TEXT",
    Image = "lamp_dark",
    Voice = "vo_lamp_question[volume[0.8]]",
    Target = "lighthouse_lamp",
    TargetAction = "lamp_flicker",
    AbortAction = "leave_lamp",
    WhiteList = "lighthouse_lamp, sea_chest",
    ClickThru = true,
    Option = "OPTION_FUEL_LAMP",
    Condition = "keyword[chest_lock_done]",
    Action = "open_workbench",
    OptionItem = "lighthouse_lamp",
  },
  {
    Name = "lamp_question",
    Option = "OPTION_LOOK_AGAIN",
    Next = "lamp_burning[keyword[lamp_lit]], lamp_question",
  },
  { Name = "lamp_question", Option = "OPTION_LEAVE", Action = "leave_lamp" },
  {
    Name = "lamp_burning",
    Panel = "interaction",
    Title = "INTERACT_LAMP_BURNING_TITLE",
    Text = "INTERACT_LAMP_BURNING_TEXT",
    Image = "lamp_lit",
    Option = "OPTION_LEAVE",
    Action = "leave_lamp",
  },
}
