-- The rooms' small creatures, each a scene layer "name[critter:Name]": a
-- bone animation (IsBiped, playing IdleAnim) or a picture named by Name.
-- The garden's grey cat sits by the bench.
Critter = {
  { Name = "cat", IsBiped = true, IdleAnim = "cat_sit", MoveTime = 4 },
}
