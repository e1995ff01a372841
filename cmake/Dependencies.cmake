# Dependencies come from Debian's packages.

# LZMA SDK: Debian's lzma-dev ships the SDK's C sources; compile the three we call.
set(TSL_LZMA_SDK_DIR /usr/include/lzma CACHE PATH "Folder of the LZMA SDK C sources")
if(NOT EXISTS ${TSL_LZMA_SDK_DIR}/LzmaEnc.c)
  message(FATAL_ERROR "LZMA SDK sources not found in ${TSL_LZMA_SDK_DIR}: run tools/deps.sh")
endif()
add_library(tsl_lzma_sdk STATIC
  ${TSL_LZMA_SDK_DIR}/LzmaEnc.c
  ${TSL_LZMA_SDK_DIR}/LzmaDec.c
  ${TSL_LZMA_SDK_DIR}/LzFind.c)
target_include_directories(tsl_lzma_sdk SYSTEM PUBLIC ${TSL_LZMA_SDK_DIR})
target_compile_definitions(tsl_lzma_sdk PRIVATE _7ZIP_ST)
target_compile_options(tsl_lzma_sdk PRIVATE -w)

find_package(Threads REQUIRED)
# The overlay's SVG icons are read with tinyxml2.
find_package(tinyxml2 REQUIRED)

if(TSL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TSL_BENCH)
  find_package(benchmark REQUIRED)
endif()
