#pragma once
// Parses the command line and runs the chosen command. Usage errors exit with 2 and one line.
namespace Delvon::App {

constexpr int UsageError = 2;

int Run(int argc, char** argv);

}  // namespace Delvon::App
