-- Item groups counted in the hidden-object list.
Groups = {
  {
    Name = "seashells",
    Description = "GROUP_SEASHELLS",
    Singular = "GROUP_SEASHELLS_ONE",
    Plural = "GROUP_SEASHELLS_MANY",
    Zero = "GROUP_SEASHELLS_NONE",
  },
}
