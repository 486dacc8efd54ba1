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
  -- The letters in the hall's open drawer: a click on the drawer reads the
  -- loose one (an option without a button); leaving the room first waits
  -- for another time.
  {
    Name = "drawer_letters",
    Panel = "interaction",
    Title = "INTERACT_DRAWER_TITLE",
    Text = "INTERACT_DRAWER_TEXT",
    Image = "interact_letters",
    AbortAction = "drawer_letters_left",
    WhiteList = "hall_drawer",
    ClickThru = true,
    Option = "OPTION_READ_LETTER",
    HiddenOption = true,
    OptionItem = "hall_drawer",
    Next = "drawer_letter_read",
  },
  { Name = "drawer_letters", Option = "OPTION_LEAVE_LETTERS" },
  {
    Name = "drawer_letter_read",
    Title = "INTERACT_LETTER_TITLE",
    Text = "INTERACT_LETTER_TEXT",
    Image = "interact_letter",
    Option = "OPTION_TAKE_LETTER",
    Action = "take_old_letter",
  },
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
