// stb's image reading (sprites) and PNG writing (screenshots): the desktop links Debian's
// libstb, which holds these; in the browser they are compiled here.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
