// The `delvon` command line: the one program for playing, autoplay and the editor tools.
//
// What it was asked to write and did not write is a failure: one line on stderr and exit
// status 1. That holds for stdout too. SIGPIPE is ignored, so a closed pipe on stdout
// (`delvon generate ... | head -c1`) makes the write fail with EPIPE, which is reported like a
// full disk instead of the program vanishing without a word. Running out of memory is the same
// kind of failure, never an abort.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/CommandLine.h"

namespace {

// Flushes stdout; false with the reason when anything written to it did not get out.
bool StdoutWritten(std::string& error) {
  errno = 0;
  std::cout.flush();  // through stdio's buffer, which the next line flushes too
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return true;
  error = errno != 0 ? std::system_category().message(errno) : std::string("write error");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  int status = 1;
  try {
    status = Delvon::App::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "delvon: out of memory\n";
    return 1;
  } catch (const std::length_error&) {
    std::cerr << "delvon: out of memory\n";
    return 1;
  }
  // A command that failed has said why already.
  std::string error;
  if (status == 0 && !StdoutWritten(error)) {
    std::cerr << "delvon: cannot write the output: " << error << "\n";
    status = 1;
  }
  return status;
}
