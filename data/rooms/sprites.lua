-- The rooms' animated pictures, named by their layers' sprite parameter
-- (a layer "name[sprite:entry]" plays the entry in place of its picture).
-- The study's clocks swing their pendulum once a second, eight frames of
-- tools/imagegen's strip.
Sprites = {
  { Name = "study/clock", ImageFile = "study/clock_strip.png", SpriteC = 8, GridU = 8, FrameTime = 8 },
  -- The diary's pages, named by its book record's stem and page number;
  -- each picture fills 200 x 120 of its 256 x 128 image.
  { Name = "study/diary_001", ImageFile = "study/diary_001.png", SpriteC = 1, ClipX = 56, ClipY = 8 },
  { Name = "study/diary_002", ImageFile = "study/diary_002.png", SpriteC = 1, ClipX = 56, ClipY = 8 },
  { Name = "study/diary_002_empty", ImageFile = "study/diary_002_empty.png", SpriteC = 1, ClipX = 56, ClipY = 8 },
  { Name = "study/diary_003", ImageFile = "study/diary_003.png", SpriteC = 1, ClipX = 56, ClipY = 8 },
}
