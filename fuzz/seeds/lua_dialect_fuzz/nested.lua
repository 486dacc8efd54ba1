while x do
  if y then continue end
  local z = y & 1
  repeat
    local w = z
    if w then continue end
    local v = w << 2
  until v
end
