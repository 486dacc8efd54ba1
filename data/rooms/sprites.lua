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
  -- The sundial's pieces, one picture per variation (named as the
  -- combination puzzles name them: the piece and the variation from 001).
  { Name = "stone_a_001", ImageFile = "mg_sundial_stones/stone_a_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_a_002", ImageFile = "mg_sundial_stones/stone_a_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_a_003", ImageFile = "mg_sundial_stones/stone_a_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_b_001", ImageFile = "mg_sundial_stones/stone_b_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_b_002", ImageFile = "mg_sundial_stones/stone_b_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_b_003", ImageFile = "mg_sundial_stones/stone_b_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_c_001", ImageFile = "mg_sundial_stones/stone_c_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_c_002", ImageFile = "mg_sundial_stones/stone_c_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_c_003", ImageFile = "mg_sundial_stones/stone_c_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_d_001", ImageFile = "mg_sundial_stones/stone_d_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_d_002", ImageFile = "mg_sundial_stones/stone_d_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "stone_d_003", ImageFile = "mg_sundial_stones/stone_d_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "lever_a_001", ImageFile = "mg_sundial_levers/lever_a_001.png", SpriteC = 1, ClipX = 4, ClipY = 96 },
  { Name = "lever_a_002", ImageFile = "mg_sundial_levers/lever_a_002.png", SpriteC = 1, ClipX = 4, ClipY = 96 },
  { Name = "lever_a_003", ImageFile = "mg_sundial_levers/lever_a_003.png", SpriteC = 1, ClipX = 4, ClipY = 96 },
  { Name = "lever_b_001", ImageFile = "mg_sundial_levers/lever_b_001.png", SpriteC = 1, ClipX = 4, ClipY = 96 },
  { Name = "lever_b_002", ImageFile = "mg_sundial_levers/lever_b_002.png", SpriteC = 1, ClipX = 4, ClipY = 96 },
  { Name = "lever_b_003", ImageFile = "mg_sundial_levers/lever_b_003.png", SpriteC = 1, ClipX = 4, ClipY = 96 },
  { Name = "gnomon_a_001", ImageFile = "mg_sundial_levers/gnomon_a_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "gnomon_a_002", ImageFile = "mg_sundial_levers/gnomon_a_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "gnomon_a_003", ImageFile = "mg_sundial_levers/gnomon_a_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "gnomon_b_001", ImageFile = "mg_sundial_levers/gnomon_b_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "gnomon_b_002", ImageFile = "mg_sundial_levers/gnomon_b_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "gnomon_b_003", ImageFile = "mg_sundial_levers/gnomon_b_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_a_001", ImageFile = "mg_sundial_rings/knob_a_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_a_002", ImageFile = "mg_sundial_rings/knob_a_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_a_003", ImageFile = "mg_sundial_rings/knob_a_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_a_004", ImageFile = "mg_sundial_rings/knob_a_004.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_b_001", ImageFile = "mg_sundial_rings/knob_b_001.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_b_002", ImageFile = "mg_sundial_rings/knob_b_002.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_b_003", ImageFile = "mg_sundial_rings/knob_b_003.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "knob_b_004", ImageFile = "mg_sundial_rings/knob_b_004.png", SpriteC = 1, ClipX = 48, ClipY = 48 },
  { Name = "ring_outer_001", ImageFile = "mg_sundial_rings/ring_outer_001.png", SpriteC = 1, ClipX = 212, ClipY = 212 },
  { Name = "ring_inner_001", ImageFile = "mg_sundial_rings/ring_inner_001.png", SpriteC = 1, ClipX = 56, ClipY = 56 },
}
