// The bytes of the built-in face, Roboto Medium, embedded at build time.
#pragma once

#include <cstdint>
#include <span>

namespace tgl {

std::span<const uint8_t> BuiltInFontBytes();

}  // namespace tgl
