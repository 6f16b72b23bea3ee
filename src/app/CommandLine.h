#pragma once
// Parses the command line and runs the chosen command. Usage errors exit with 2 and one line.
namespace CLI {
class Validator;
}  // namespace CLI

namespace Delvon::App {

constexpr int UsageError = 2;

int Run(int argc, char** argv);

// The check of a value that names a file or a folder: refuses an empty name and one made only
// of white space ("--name=" counts as empty).
CLI::Validator NotBlank();

}  // namespace Delvon::App
