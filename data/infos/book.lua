-- The books of the sample game: each lists the room items that make its
-- pages. The keeper's diary lies open on the study floor; its one item
-- shows "study/diary_" and the page number on each of its three pages.
Book = {
  {
    Name = "diary",
    ItemList = "diary_page[study/diary_]",
    PageCount = 3,
    FlipFX = "book",
    FlipSound = "paper_rustle",
    Duration = 0.6,
    SaveStatus = true,
  },
}
