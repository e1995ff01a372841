# Writes OUTPUT, a C++ source holding the SPIR-V words of each compiled shader of SOURCES
# (read from SPIRV_DIR/<source>.spv) as a constant array, and the table of them by source
# name that SpirvWords.h declares.
#   cmake -DOUTPUT=... -DSOURCES=a.vert;b.frag -DSPIRV_DIR=... -P EmbedSpirv.cmake
set(arrays "")
set(rows "")
foreach(source IN LISTS SOURCES)
  set(spirv ${SPIRV_DIR}/${source}.spv)
  file(READ ${spirv} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR remainder "${digits} % 8")
  if(digits EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "${spirv}: not a whole number of 32-bit words (${digits} hex digits)")
  endif()
  # The file holds little-endian words: reverse the bytes of each.
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1, " words "${hex}")
  string(REPEAT "0x[0-9a-f]+, " 8 eight_words)
  string(REGEX REPLACE "(${eight_words})" "\\1\n    " words "${words}")
  string(REPLACE ", \n" ",\n" words "${words}")
  string(REGEX REPLACE "[ \n]+$" "" words "${words}")
  string(MAKE_C_IDENTIFIER "${source}" identifier)
  string(APPEND arrays "constexpr uint32_t k_${identifier}[] = {\n    ${words}\n};\n\n")
  string(APPEND rows "    {\"${source}\", k_${identifier}},\n")
endforeach()

file(WRITE ${OUTPUT}
  "// Generated at build time by vulkan/shaders/EmbedSpirv.cmake from the compiled shaders.\n"
  "#include \"vulkan/shaders/SpirvWords.h\"\n\n"
  "namespace tegl {\n"
  "namespace {\n\n"
  "${arrays}"
  "constexpr SpirvWords kCompiledShaders[] = {\n${rows}};\n\n"
  "}  // namespace\n\n"
  "std::span<const SpirvWords> CompiledShaders() { return kCompiledShaders; }\n\n"
  "}  // namespace tegl\n")
