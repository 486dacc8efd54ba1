-- The strategy guide's pages. In checkpoint mode (the framework's guide
-- starts at the chapter) "LocationInfo" names the story's chapter and
-- "LocationData" the checkpoints of infos/checkpoints.lua, or a range of them
-- ("from:to"), while which the page is the one the guide opens. A body line
-- may end in a link: "[page:entry]" opens another page, "[set:name]" the
-- picture popup of an image set. Lines are split at "|" (never use "," or
-- ";" inside a line). A second row of the same name carries on the text.
GuideEntries = {
  {
    Name = "guide_key",
    Chapter = "cottage",
    Layout = "guide_text",
    Title = "GUIDE_KEY_TITLE",
    Image = "guide_hall",
    Caption = "guide_hall",
    Thumbnails = "cottage_views",
    LocationInfo = "cottage",
    LocationData = "key_found",
    Text = "The study door is locked and its key is lost.|Look closely at the rug in the hall: something glints there.|Click the key to take it into the inventory.",
  },
  {
    Name = "guide_key",
    Text = "With the key in hand the study door waits[page:guide_door]|Where the rooms lie[set:cottage_views]",
  },
  {
    Name = "guide_door",
    Chapter = "cottage",
    Layout = "guide_text",
    Title = "GUIDE_DOOR_TITLE",
    Image = "guide_hall",
    Caption = "guide_hall",
    Thumbnails = "cottage_views",
    LocationInfo = "cottage",
    LocationData = "door_opened",
    Text = "Click the key in its slot along the bottom.|Then click the study door: the key turns and the door swings open.|Click the open door to walk into the study[page:guide_study]",
  },
  {
    Name = "guide_study",
    Chapter = "cottage",
    Layout = "guide_text",
    Title = "GUIDE_STUDY_TITLE",
    Image = "guide_study",
    Caption = "guide_study",
    Thumbnails = "study_views",
    LocationInfo = "cottage",
    LocationData = "door_opened:study_entered",
    Text = "The keeper's study lies beyond the door.|Turn the brass lever above the bookshelf to open the wall compartment.|Leaf through the diary on the floor[set:study_views]",
  },
  {
    Name = "guide_night",
    Chapter = "night",
    Layout = "guide_text",
    Title = "GUIDE_NIGHT_TITLE",
    Image = "guide_night",
    LocationInfo = "night",
    Text = "When night falls the lighthouse must shine.|Bring oil and a wick to the lamp and light it.",
  },
}
