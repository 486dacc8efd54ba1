# The layer check. Run as a script:
#   cmake -DSOURCE_DIR=<tree> -P cmake/layers.cmake
# Every source file of a ranked folder may include headers of its own folder
# and of folders of a lower rank only (written "folder/file.h" or
# <folder/file.h>), every library of a ranked folder may link only the
# libraries of folders of a lower rank (its target_link_libraries in the
# CMakeLists), and nothing above platform/ includes a header of the libraries
# the platform layer wraps (SDL, OpenGL, Lua, the codecs, FreeType, OpenAL,
# libsndfile, libopenmpt). Each fault is one line; any fault fails the script.

# The ranks, from the ground up. A folder inside another is ranked on its own
# (hom/core is not hom); a file belongs to the longest ranked folder holding
# it. Folders still to come keep their places.
set(PZ_LAYERS
  base          0   # log, files, hashes
  platform      1   # our layer over SDL2, OpenGL, Lua, the codecs, POSIX
  core          2
  res           3
  gfx           4
  app           5   # the shell: it owns the interfaces the folders above fill
  audio         6
  ui            7
  anim          8
  vfx           9
  cutscene      10
  gameflow      11
  dialog        12
  editor        13
  puzzle        14
  engine        15  # the engine's composition root
  hom/core      16  # owns the tables of calls into the framework above it
  hom/data      17
  hom/audio     18  # the framework audio: items, rooms and minigames plug in
  hom/overlay   19  # popup and overlay manager, overlay base, game popups:
                    # rooms and actions call them
  hom/play      20  # rooms, items and actions (room/, item/, action/); owns
                    # the services the subsystems above it answer
  hom/progress  21  # inventory, journal, map, story and progress
  hom/fx        22  # transitions, effects and environment
  hom/minigame  23  # the minigame framework at its root, one subfolder per
                    # family, the item animations and the UIs
  hom/ui        24  # the framework UI and bonus content
  hom/tools     25  # the framework's developer tools and editors
  hom/state     26  # the in-game states, above everything they drive
  hom/root      27  # the framework's composition root
  game          28) # the game layer, one subfolder per concern

# Top-level folders outside the table: programs and checks that link what
# they use.
set(PZ_UNRANKED tests tools bench fuzz)

# Library headers that only platform/ may include.
set(PZ_WRAPPED_HEADERS
  "^(SDL[^/]*\\.h|SDL2/.*)$"
  "^(GL|GLES[0-9]*|EGL|KHR)/.*$"
  "^(lua\\.h|lua\\.hpp|luaconf\\.h|lualib\\.h|lauxlib\\.h|lua5\\.1/.*|luajit.*/.*)$"
  "^(png\\.h|pngconf\\.h|jpeglib\\.h|jerror\\.h|jconfig\\.h|jmorecfg\\.h|turbojpeg\\.h)$"
  "^(ogg|vorbis|theora)/.*$"
  "^(ft2build\\.h|freetype2?/.*)$"
  "^AL/.*$"
  "^sndfile\\.hh?$"
  "^libopenmpt/.*$")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P layers.cmake")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Folder -> rank, and the folders longest first so the first match is the
# longest.
set(_folders)
list(LENGTH PZ_LAYERS _n)
math(EXPR _last "${_n} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET PZ_LAYERS ${_i} _folder)
  list(GET PZ_LAYERS ${_j} _rank)
  set(_rank_${_folder} ${_rank})
  string(LENGTH "${_folder}" _len)
  math(EXPR _key "1000 + ${_len}")
  list(APPEND _folders "${_key}:${_folder}")
endforeach()
list(SORT _folders)
list(REVERSE _folders)
list(TRANSFORM _folders REPLACE "^[0-9]+:" "")
set(_platform_rank ${_rank_platform})

# The ranked folder a path lies in, or "" when none does.
function(pz_folder_of path out)
  foreach(_f ${_folders})
    string(LENGTH "${_f}/" _l)
    string(SUBSTRING "${path}" 0 ${_l} _head)
    if(_head STREQUAL "${_f}/")
      set(${out} "${_f}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(_faults)
set(_roots)
foreach(_f ${_folders})
  string(REGEX REPLACE "/.*" "" _root "${_f}")
  list(APPEND _roots ${_root})
endforeach()
list(REMOVE_DUPLICATES _roots)

# A top-level folder of sources that the table does not know.
file(GLOB _tops LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(_top ${_tops})
  if(IS_DIRECTORY "${SOURCE_DIR}/${_top}" AND EXISTS "${SOURCE_DIR}/${_top}/CMakeLists.txt")
    list(FIND _roots "${_top}" _known)
    list(FIND PZ_UNRANKED "${_top}" _exempt)
    if(_known EQUAL -1 AND _exempt EQUAL -1)
      list(APPEND _faults "${_top}/: a folder of sources without a rank in cmake/layers.cmake")
    endif()
  endif()
endforeach()

set(_checked 0)
foreach(_root ${_roots})
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${_root}")
    continue()
  endif()
  file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${_root}/*.h" "${SOURCE_DIR}/${_root}/*.hpp" "${SOURCE_DIR}/${_root}/*.inl"
       "${SOURCE_DIR}/${_root}/*.cpp" "${SOURCE_DIR}/${_root}/*.cc")
  foreach(_file ${_files})
    pz_folder_of("${_file}" _from)
    if(_from STREQUAL "")
      list(APPEND _faults "${_file}: lies in no ranked folder")
      continue()
    endif()
    math(EXPR _checked "${_checked} + 1")
    set(_rank ${_rank_${_from}})
    file(STRINGS "${SOURCE_DIR}/${_file}" _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(_line ${_lines})
      if(_line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(_inc "${CMAKE_MATCH_1}")
        pz_folder_of("${_inc}" _to)
        if(_to STREQUAL "" OR _to STREQUAL _from)
          continue()
        endif()
        set(_to_rank ${_rank_${_to}})
        if(_to_rank GREATER_EQUAL _rank)
          list(APPEND _faults
               "${_file}: includes \"${_inc}\" of ${_to}/ (rank ${_to_rank}) from ${_from}/ (rank ${_rank})")
        endif()
      elseif(_line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        # A project header is ranked however it is written.
        set(_inc "${CMAKE_MATCH_1}")
        pz_folder_of("${_inc}" _to)
        if(NOT _to STREQUAL "")
          if(NOT _to STREQUAL _from AND NOT _rank_${_to} LESS _rank)
            list(APPEND _faults
                 "${_file}: includes <${_inc}> of ${_to}/ (rank ${_rank_${_to}}) from ${_from}/ (rank ${_rank})")
          endif()
        elseif(_rank GREATER _platform_rank)
          foreach(_pattern ${PZ_WRAPPED_HEADERS})
            if(_inc MATCHES "${_pattern}")
              list(APPEND _faults "${_file}: includes <${_inc}>, a library header only platform/ may include")
              break()
            endif()
          endforeach()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# The libraries: every pz_library(<target> <folder>) of the CMakeLists of the
# ranked folders, then each target_link_libraries of such a target held
# against the ranks. Names that are not ranked libraries (the Debian
# libraries, the tools' libraries) are not the table's business.
set(_lists)
foreach(_root ${_roots})
  if(IS_DIRECTORY "${SOURCE_DIR}/${_root}")
    file(GLOB_RECURSE _found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${_root}/CMakeLists.txt")
    list(APPEND _lists ${_found})
  endif()
endforeach()
set(_targets)
foreach(_list ${_lists})
  file(STRINGS "${SOURCE_DIR}/${_list}" _lines REGEX "^[ \t]*pz_library[ \t]*\\(")
  foreach(_line ${_lines})
    if(_line MATCHES "pz_library[ \t]*\\([ \t]*([A-Za-z0-9_.+-]+)[ \t]+([A-Za-z0-9_./-]+)")
      set(_target "${CMAKE_MATCH_1}")
      pz_folder_of("${CMAKE_MATCH_2}/" _folder)
      if(_folder STREQUAL "")
        list(APPEND _faults "${_list}: library ${_target} of ${CMAKE_MATCH_2}/, which has no rank")
      else()
        set(_folder_of_${_target} "${_folder}")
        list(APPEND _targets ${_target})
      endif()
    endif()
  endforeach()
endforeach()
set(_linked 0)
foreach(_list ${_lists})
  file(READ "${SOURCE_DIR}/${_list}" _text)
  # Comments out, then one call per match (a call may span lines).
  string(REGEX REPLACE "#[^\n]*" "" _text "${_text}")
  string(REGEX MATCHALL "target_link_libraries[ \t\r\n]*\\([^)]*\\)" _calls "${_text}")
  foreach(_call ${_calls})
    string(REGEX REPLACE "^target_link_libraries[ \t\r\n]*\\(" "" _args "${_call}")
    string(REGEX REPLACE "\\)$" "" _args "${_args}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" _args "${_args}")
    list(REMOVE_ITEM _args "")
    list(POP_FRONT _args _target)
    if(NOT DEFINED _folder_of_${_target})
      continue()
    endif()
    set(_from "${_folder_of_${_target}}")
    set(_rank ${_rank_${_from}})
    foreach(_lib ${_args})
      if(NOT DEFINED _folder_of_${_lib})
        continue()
      endif()
      math(EXPR _linked "${_linked} + 1")
      set(_to "${_folder_of_${_lib}}")
      if(NOT _rank_${_to} LESS _rank)
        list(APPEND _faults
             "${_list}: ${_target} of ${_from}/ (rank ${_rank}) links ${_lib} of ${_to}/ (rank ${_rank_${_to}})")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH _faults _count)
if(_count GREATER 0)
  list(JOIN _faults "\n" _text)
  message(FATAL_ERROR "${_count} layer fault(s):\n${_text}")
endif()
list(LENGTH _targets _libraries)
message(STATUS "layers: ${_checked} files and ${_linked} links of ${_libraries} libraries, every include and link goes down")
