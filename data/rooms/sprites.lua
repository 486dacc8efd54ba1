-- The rooms' animated pictures, named by their layers' sprite parameter
-- (a layer "name[sprite:entry]" plays the entry in place of its picture).
-- The study's clocks swing their pendulum once a second, eight frames of
-- tools/imagegen's strip.
Sprites = {
  { Name = "study/clock", ImageFile = "study/clock_strip.png", SpriteC = 8, GridU = 8, FrameTime = 8 },
}
