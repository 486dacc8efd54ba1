# Batches of sources that stay put. With PZ_UNITY a library's or a test
# program's sources compile in batches; batches cut by position (the first
# eight, the next eight, ...) all move when a file is added or removed before
# them, and the compiler cache then misses every batch after it. Here a file's
# batch follows from a hash of its own path: a new, removed or changed file
# changes its own batch only. The number of batches is the least power of two
# that keeps them at eight files on average at most, so it changes only when a
# folder doubles.

# pz_unity_groups(<target> <folder>)
# Batches the sources of <target>; those outside <folder> (the test programs'
# shared sources) all go to the first batch, the same one in every target.
function(pz_unity_groups target folder)
  if(NOT PZ_UNITY)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  list(LENGTH _sources _count)
  set(_batches 1)
  math(EXPR _room "${_batches} * 8")
  while(_room LESS _count)
    math(EXPR _batches "${_batches} * 2")
    math(EXPR _room "${_batches} * 8")
  endwhile()
  foreach(_source ${_sources})
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_source})
    set(_batch 0)
    string(LENGTH "${folder}/" _length)
    string(SUBSTRING "${_rel}" 0 ${_length} _head)
    if(_head STREQUAL "${folder}/")
      string(MD5 _hash "${_rel}")
      string(SUBSTRING "${_hash}" 0 6 _hash)
      math(EXPR _batch "0x${_hash} % ${_batches}")
    endif()
    set_source_files_properties(${_source} PROPERTIES UNITY_GROUP "batch${_batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
