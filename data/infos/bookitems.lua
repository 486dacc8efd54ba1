-- The tasks on the books' pages: a click on the page runs the action once
-- and sets the keyword; the page then shows its "_empty" picture.
BookItems = {
  {
    Name = "diary_flower",
    Book = "diary",
    Page = 2,
    Action = "diary_take_flower",
    Keyword = "diary_flower_taken",
    Cursor = "take",
  },
}
