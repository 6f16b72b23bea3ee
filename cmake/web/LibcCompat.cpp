// Linked into the browser build's program: the C library functions emscripten 3.1.6 declares but
// does not implement. getrandom through getentropy (the browser's crypto.getRandomValues).
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

extern "C" ssize_t getrandom(void* buffer, size_t size, unsigned) {
  // getentropy fills at most 256 bytes a call.
  auto* bytes = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < size) {
    const size_t part = size - done < 256 ? size - done : 256;
    if (getentropy(bytes + done, part) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += part;
  }
  return static_cast<ssize_t>(done);
}
