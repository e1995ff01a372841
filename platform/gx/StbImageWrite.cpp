// The only place stb_image_write is compiled; the stand-in writes PNG files with it, and
// the tests make their picture fixtures with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
