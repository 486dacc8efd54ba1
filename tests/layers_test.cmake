# The layer check catches what it is there for: a small tree with planted
# faults (includes and links that go up, library headers above the platform,
# files and folders without a rank) fails it with one line per fault and none
# for the includes and links that go down; the same tree without the faults
# passes.
#   cmake -DCHECK=<cmake/layers.cmake> -DWORK_DIR=<scratch folder> -P layers_test.cmake

function(write_tree root with_faults)
  file(REMOVE_RECURSE "${root}")
  # Includes that go down, and a library header where it belongs.
  file(WRITE "${root}/platform/window/sdl_window.cpp" "#include <SDL2/SDL.h>\n#include \"base/log.h\"\n")
  file(WRITE "${root}/gfx/graphics.cpp" "#include \"gfx/graphics.h\"\n\n#include <vector>\n#include \"core/vec.h\"\n")
  file(WRITE "${root}/engine/engine.cpp" "#include \"gameflow/game_flow_manager.h\"\n#include \"app/game_application.h\"\n")
  file(WRITE "${root}/hom/play/room/room.cpp" "#include \"hom/core/hom_sys_opt.h\"\n#include <hom/data/room_data.h>\n")
  file(WRITE "${root}/game/main.cpp" "#include \"engine/engine.h\"\n")
  file(WRITE "${root}/tests/app/any_test.cpp" "#include \"game/app/pz2_app.h\"\n#include <SDL2/SDL.h>\n")
  # Libraries that link down, one call over two lines, and names the table
  # does not rank (a Debian library, a tool's library).
  file(WRITE "${root}/gfx/CMakeLists.txt" "pz_library(gfx gfx)\ntarget_link_libraries(gfx PUBLIC res # the files\n  core ZLIB::ZLIB soundgen)\n")
  file(WRITE "${root}/hom/CMakeLists.txt"
       "pz_library(hom_core hom/core)\npz_library(hom_play hom/play)\npz_library(hom_root hom/root)\n"
       "target_link_libraries(hom_play PUBLIC hom_core gfx)\ntarget_link_libraries(hom_root PUBLIC hom_play)\n")
  file(WRITE "${root}/tests/CMakeLists.txt" "target_link_libraries(app_tests PRIVATE game gfx)\n")
  if(with_faults)
    file(WRITE "${root}/app/game_application.cpp" "#include \"app/console.h\"\n  #  include \"gameflow/game_flow_manager.h\"\n")
    file(WRITE "${root}/ui/panel.cpp" "#include <SDL2/SDL_keyboard.h>\n#include <lua.h>\n")
    file(WRITE "${root}/engine/root.cpp" "#include \"hom/core/hom_sys_opt.h\"\n")
    file(WRITE "${root}/hom/core/hom_game_rms.cpp" "#include \"hom/play/room/hom_room_save_data.h\"\n")
    file(WRITE "${root}/hom/stray.cpp" "#include \"core/vec.h\"\n")
    file(WRITE "${root}/extras/CMakeLists.txt" "")
    file(WRITE "${root}/res/vfs.cpp" "#include <vector>\n#include <app/console.h>\n")
    file(APPEND "${root}/hom/CMakeLists.txt" "target_link_libraries(hom_core\n  PRIVATE hom_play res)\n")
    file(WRITE "${root}/engine/CMakeLists.txt" "pz_library(engine engine)\ntarget_link_libraries(engine PRIVATE gfx hom_root)\n")
  endif()
endfunction()

function(run_check root rc_out text_out)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_out} "${rc}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${out} ${err}")
  set(${text_out} "${text}" PARENT_SCOPE)
endfunction()

set(root "${WORK_DIR}/planted")
write_tree("${root}" TRUE)
run_check("${root}" rc text)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with planted faults:\n${text}")
endif()
set(expected
  "10 layer fault(s)"
  "app/game_application.cpp: includes \"gameflow/game_flow_manager.h\" of gameflow/ (rank 11) from app/ (rank 5)"
  "ui/panel.cpp: includes <SDL2/SDL_keyboard.h>, a library header only platform/ may include"
  "ui/panel.cpp: includes <lua.h>, a library header only platform/ may include"
  "engine/root.cpp: includes \"hom/core/hom_sys_opt.h\" of hom/core/ (rank 16) from engine/ (rank 15)"
  "hom/core/hom_game_rms.cpp: includes \"hom/play/room/hom_room_save_data.h\" of hom/play/ (rank 20) from hom/core/ (rank 16)"
  "hom/stray.cpp: lies in no ranked folder"
  "extras/: a folder of sources without a rank"
  "res/vfs.cpp: includes <app/console.h> of app/ (rank 5) from res/ (rank 3)"
  "hom/CMakeLists.txt: hom_core of hom/core/ (rank 16) links hom_play of hom/play/ (rank 20)"
  "engine/CMakeLists.txt: engine of engine/ (rank 15) links hom_root of hom/root/ (rank 27)")
foreach(line ${expected})
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report: ${line}\nit said:\n${text}")
  endif()
endforeach()
# Ten faults are planted; two of them are in one file. Nothing else.
string(REGEX MATCHALL "[a-z/_]+\\.cpp: |[a-z]+/: a folder|CMakeLists\\.txt: " lines "${text}")
list(LENGTH lines count)
if(NOT count EQUAL 10)
  message(FATAL_ERROR "expected 10 fault lines, found ${count}:\n${text}")
endif()

set(root "${WORK_DIR}/clean")
write_tree("${root}" FALSE)
run_check("${root}" rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check failed a tree whose includes all go down:\n${text}")
endif()
message(STATUS "layer check: planted faults caught, a clean tree passes")
