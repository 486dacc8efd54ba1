# The prose check. Run as a script:
#   cmake -DSOURCE_DIR=<tree> -P cmake/own_words.cmake
# Comments say why in the system's own words: none refers the reader to a
# numbered section of an outside document, nor names such sections or the
# document's files. Each such comment line is one fault line; any fault
# fails the script.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "own_words.cmake: SOURCE_DIR is not set")
endif()

# The folders of the tree that hold the project's own text.
set(_folders anim app audio base bench cmake core cutscene data dialog editor engine fuzz game gameflow gfx hom
             platform puzzle res scripts tests tools ui vfx)
set(_patterns)
foreach(folder IN LISTS _folders)
  foreach(ext h cpp cmake lua txt ui ini sh py)
    list(APPEND _patterns "${SOURCE_DIR}/${folder}/*.${ext}")
  endforeach()
endforeach()
file(GLOB_RECURSE _files LIST_DIRECTORIES false ${_patterns})
list(APPEND _files "${SOURCE_DIR}/CMakeLists.txt")

# A comment (C++, Lua or shell and CMake) that names a numbered section, a
# capitalised "Part" in the middle of a sentence, or a document of pieces.
set(_fault "(//|--|#).*([a-z] Parts?[ ,.;:]|Parts? [0-9]+\\.[0-9]+|piece-[0-9]+\\.md)")

set(_count 0)
foreach(path IN LISTS _files)
  file(STRINGS "${path}" _lines REGEX "${_fault}")
  foreach(line IN LISTS _lines)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${path}")
    string(STRIP "${line}" line)
    message("${rel}: a comment refers to an outside document's section: ${line}")
    math(EXPR _count "${_count} + 1")
  endforeach()
endforeach()

if(_count GREATER 0)
  message(FATAL_ERROR "${_count} comment(s) name an outside document's sections; say it in the system's own words")
endif()
