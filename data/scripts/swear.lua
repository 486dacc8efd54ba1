-- The name filter's rules: each entry replaces the listed words (From, or
-- parts of words, FromSubstr) by To. The sample game filters nothing yet.
Swear = {}
