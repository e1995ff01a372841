# Writes OUTPUT, a C++ source holding the bytes of the font file FONT as the constant
# array that BuiltInFont.h declares.
#   cmake -DOUTPUT=... -DFONT=.../Roboto-Medium.ttf -P EmbedFont.cmake
get_filename_component(font_name ${FONT} NAME)
file(READ ${FONT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${FONT}: the font file is empty")
endif()
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 sixteen_bytes)
string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n    " bytes "${bytes}")
string(REGEX REPLACE "[ \n,]+$" "" bytes "${bytes}")

file(WRITE ${OUTPUT}
  "// Generated at build time by vulkan/fonts/EmbedFont.cmake from ${font_name}.\n"
  "#include \"vulkan/fonts/BuiltInFont.h\"\n\n"
  "namespace tgl {\n"
  "namespace {\n\n"
  "constexpr uint8_t kBytes[${size}] = {\n    ${bytes}\n};\n\n"
  "}  // namespace\n\n"
  "std::span<const uint8_t> BuiltInFontBytes() { return kBytes; }\n\n"
  "}  // namespace tgl\n")
