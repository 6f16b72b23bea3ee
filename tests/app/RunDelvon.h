#pragma once
// Runs the built `delvon` with arguments (through the shell, output captured in files under
// `folder`) and returns its exit status and output.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace DelvonTesting {

struct RunResult {
  int exitCode = -1;  // -1 when the program did not exit (a signal ended it)
  int signal = 0;     // the signal that ended it, else 0
  std::string out;
  std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `delvon arguments` through /bin/sh, stdout and stderr captured in files under `folder`.
// `before` is shell text put in front of the program: variable assignments ("HOME=/x ") or a
// command and a separator ("ulimit -v 100000; "); the program then runs in a subshell so that
// its limits end with it. `stdoutTo` replaces the stdout file, e.g. "/dev/full" or "| head -c1"
// (then `out` is empty).
inline RunResult RunDelvon(const std::string& arguments, const std::filesystem::path& folder,
                           const std::string& before = {}, const std::string& stdoutTo = {}) {
  const std::filesystem::path out = folder / "stdout.txt";
  const std::filesystem::path err = folder / "stderr.txt";
  std::filesystem::remove(out);
  const std::string redirect =
      stdoutTo.empty() ? ">'" + out.string() + "'" : (stdoutTo[0] == '|' ? "" : ">") + stdoutTo;
  const std::string program =
      "(" + before + "'" + DELVON_BINARY + "' " + arguments + " 2>'" + err.string() + "'; echo $? >'" +
      (folder / "status.txt").string() + "')";
  // The status is the program's own even when a pipe follows it.
  const std::string command = program + " " + redirect;
  std::system(command.c_str());
  RunResult result;
  const int status = std::atoi(ReadWholeFile(folder / "status.txt").c_str());
  if (status > 128) {
    result.signal = status - 128;
  } else {
    result.exitCode = status;
  }
  result.out = ReadWholeFile(out);
  result.err = ReadWholeFile(err);
  return result;
}

}  // namespace DelvonTesting
