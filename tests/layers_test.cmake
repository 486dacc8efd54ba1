# The layer check catches what it is there for: a small tree with planted
# faults fails it with one line per fault and none for the includes that go
# down; the same tree without the faults passes.
#   cmake -DCHECK=<cmake/layers.cmake> -DWORK_DIR=<scratch folder> -P layers_test.cmake

function(write_tree root with_faults)
  file(REMOVE_RECURSE "${root}")
  # Includes that go down, and a library header where it belongs.
  file(WRITE "${root}/platform/window/sdl_window.cpp" "#include <SDL2/SDL.h>\n#include \"base/log.h\"\n")
  file(WRITE "${root}/gfx/graphics.cpp" "#include \"gfx/graphics.h\"\n\n#include <vector>\n#include \"core/vec.h\"\n")
  file(WRITE "${root}/engine/engine.cpp" "#include \"gameflow/game_flow_manager.h\"\n#include \"app/game_application.h\"\n")
  file(WRITE "${root}/hom/room/room.cpp" "#include \"hom/core/hom_sys_opt.h\"\n")
  file(WRITE "${root}/game/main.cpp" "#include \"engine/engine.h\"\n")
  file(WRITE "${root}/tests/app/any_test.cpp" "#include \"game/pz2_app.h\"\n#include <SDL2/SDL.h>\n")
  if(with_faults)
    file(WRITE "${root}/app/game_application.cpp" "#include \"app/console.h\"\n  #  include \"gameflow/game_flow_manager.h\"\n")
    file(WRITE "${root}/ui/panel.cpp" "#include <SDL2/SDL_keyboard.h>\n#include <lua.h>\n")
    file(WRITE "${root}/engine/root.cpp" "#include \"hom/core/hom_sys_opt.h\"\n")
    file(WRITE "${root}/hom/core/hom_game_rms.cpp" "#include \"hom/room/hom_room_save_data.h\"\n")
    file(WRITE "${root}/hom/stray.cpp" "#include \"core/vec.h\"\n")
    file(WRITE "${root}/extras/CMakeLists.txt" "")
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
  "7 layer fault(s)"
  "app/game_application.cpp: includes \"gameflow/game_flow_manager.h\" of gameflow/ (rank 11) from app/ (rank 5)"
  "ui/panel.cpp: includes <SDL2/SDL_keyboard.h>, a library header only platform/ may include"
  "ui/panel.cpp: includes <lua.h>, a library header only platform/ may include"
  "engine/root.cpp: includes \"hom/core/hom_sys_opt.h\" of hom/core/ (rank 16) from engine/ (rank 15)"
  "hom/core/hom_game_rms.cpp: includes \"hom/room/hom_room_save_data.h\" of hom/room/ (rank 20) from hom/core/ (rank 16)"
  "hom/stray.cpp: lies in no ranked folder"
  "extras/: a folder of sources without a rank")
foreach(line ${expected})
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report: ${line}\nit said:\n${text}")
  endif()
endforeach()
# Seven faults are planted; two of them are in one file. Nothing else.
string(REGEX MATCHALL "[a-z/_]+\\.cpp: |[a-z]+/: a folder" lines "${text}")
list(LENGTH lines count)
if(NOT count EQUAL 7)
  message(FATAL_ERROR "expected 7 fault lines, found ${count}:\n${text}")
endif()

set(root "${WORK_DIR}/clean")
write_tree("${root}" FALSE)
run_check("${root}" rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check failed a tree whose includes all go down:\n${text}")
endif()
message(STATUS "layer check: planted faults caught, a clean tree passes")
