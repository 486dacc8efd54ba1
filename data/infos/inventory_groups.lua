-- Filters over the items' groups and tags: the inventory shows its tab of
-- quest items without the tools, and the lamp parts on their own.
InventoryGroups = {
  { Name = "quest_items", WhiteList = "quest", BlackList = "tools" },
  { Name = "lamp_parts", WhiteList = "lamp_parts" },
  { Name = "tools", WhiteList = "tools" },
}
