# Sanitizer builds apply to every target, dependencies compiled here included; they also
# check the callers' contracts (TSL_ASSERT, foundation/Assert.h).
if(TSL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TSL_ASSERTS=1)
endif()
if(TSL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(TSL_ASSERTS=1)
endif()
if(TSL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TSL_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Clang links its sanitizer runtimes into executables only: an add-on module built with
# them leaves the runtimes' symbols to the program that loads it, so its link cannot
# insist that every symbol be defined.
set(TSL_MODULE_NO_UNDEFINED -Wl,--no-undefined)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (TSL_SANITIZE OR TSL_TSAN OR TSL_FUZZ))
  set(TSL_MODULE_NO_UNDEFINED "")
endif()
