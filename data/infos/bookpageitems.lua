-- The books' items page by page: the picture each shows (the first whose
-- keyword condition holds) and the keywords that show or hide it.
BookPageItems = {
  -- The diary's second page without its flower, once the flower is taken.
  { Book = "diary", Item = "diary_page", Page = 2, ImageSet = "study/diary_002_empty[diary_flower_taken]" },
}
