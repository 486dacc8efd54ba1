-- The keeper's dialogs. The note in the hall brings him in to speak his
-- note aloud (its subtitles "keeper_note" follow the voice); asking about
-- the light is offered once and takes him to the other side; the portrait
-- in the study has him say a word about it.
DialogScene = {
  {
    Name = "keeper_note",
    Slot1 = "keeper", Animation1 = "keeper", Type1 = "biped",
    TextTitle = "DIALOG_KEEPER",
    TextBubble = "keeper_note",
    Voiceover = "keeper_note",
    OptionText1 = "DIALOG_ASK_LIGHT",
    OptionCondition1 = "asked_light[!flag]",
    OptionAction1 = "asked_light[flag], keeper_lamp",
    OptionText2 = "DIALOG_GOODBYE",
    OptionAction2 = "_end",
  },
  {
    Name = "keeper_lamp",
    Slot2 = "keeper", Animation2 = "keeper", Type2 = "biped",
    TextTitle = "DIALOG_KEEPER",
    TextBubble = "DIALOG_KEEPER_LAMP",
    OptionText1 = "DIALOG_BACK",
    OptionAction1 = "keeper_note",
    OptionText2 = "DIALOG_GOODBYE",
    OptionAction2 = "_end",
  },
  {
    Name = "keeper_portrait",
    Slot1 = "keeper", Animation1 = "keeper", Type1 = "biped",
    TextTitle = "DIALOG_KEEPER",
    TextBubble = "DIALOG_KEEPER_PORTRAIT",
    OptionText1 = "DIALOG_GOODBYE",
    OptionAction1 = "_end",
  },
}
