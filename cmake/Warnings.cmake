# Warnings for the project's own targets; third-party sources get none.
function(tsl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
  if(TSL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
