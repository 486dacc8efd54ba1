-- Keywords with a level or a set of their own. A keyword of a higher Level,
-- once set, makes every listed keyword of a lower positive Level hold.
-- Global = false keeps a keyword in the set all profiles share.
Keywords = {
}
