# The test command's release build turns warnings into errors, so that a
# change bringing a new one fails there; day-to-day builds only print them.
option(PZ_WERROR "Treat compiler warnings as errors" OFF)
function(pz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
