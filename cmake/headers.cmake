# The stand-alone header check: every project header compiles on its own, so
# that no header leans on what a file before it happened to include. Each
# header gets a source file of one line that includes it, compiled apart from
# the batches, with the include folders, definitions and options of the target
# the header belongs to. The objects are tiny and unoptimised; the compiler
# cache keeps them, and the build only checks again the headers a change
# reaches. A header that does not stand alone fails the build.
option(PZ_HEADER_CHECK "Compile every project header on its own" ON)
# Off, the check is left out of the default target and built on its own
# (target header_check), as CI does after the tests.
option(PZ_HEADER_CHECK_IN_ALL "Build the header check with the default target" ON)

if(PZ_HEADER_CHECK)
  # Builds every check alone: cmake --build <dir> --target header_check
  add_custom_target(header_check)
endif()

# pz_check_headers(<name> <target> <header>...)
# Checks the headers (absolute paths) in the context of <target>, as the
# object library <name>.
function(pz_check_headers name target)
  if(NOT PZ_HEADER_CHECK OR NOT ARGN)
    return()
  endif()
  set(_sources)
  foreach(_header ${ARGN})
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_header})
    set(_source ${CMAKE_BINARY_DIR}/header_check/${_rel}.cpp)
    # Written only when it changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${_source} CONTENT "#include \"${_rel}\"\n" @ONLY)
    list(APPEND _sources ${_source})
  endforeach()
  add_library(${name} OBJECT ${_sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  if(NOT PZ_HEADER_CHECK_IN_ALL)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  # The target's own settings and those its libraries hand on; no link to it,
  # so the check compiles beside the libraries rather than after them.
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS> -O0 -g0)
  add_dependencies(header_check ${name})
endfunction()

# pz_check_folder_headers(<target> <folder>)
# Every header of the folder and its subfolders, as headers_<folder>.
function(pz_check_folder_headers target folder)
  if(NOT PZ_HEADER_CHECK)
    return()
  endif()
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  string(REPLACE "/" "_" _name "headers_${folder}")
  pz_check_headers(${_name} ${target} ${_headers})
endfunction()
