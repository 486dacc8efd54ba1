local s = 0
for i = 1, 10 do
  if i % 2 == 0 then continue end
  if i > 7 then break end
  s = s + i
end
print("for", s)
local i = 0
while i < 10 do
  i = i + 1
  if i == 3 then continue end
  s = s + i
end
print("while", s)
local n = 0
repeat
  n = n + 1
  local a = n * 2
  if a == 4 then continue end
  local b = a + 1
  print("body", n, a, b)
until n >= 4 or b == nil
print("after", n)
for k, v in pairs({1,2,3}) do
  if v == 2 then continue end
  print("pairs", k, v)
end
