/*
 * Builds the CLI11 parser, reads the arguments and hands over to one command. Each subcommand
 * writes into an options struct local to Run, so the values last until the chosen command returns.
 * The data folder is set after parsing and before any command starts.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "app/BalanceCommand.h"
#include "app/GenerateCommand.h"
#include "app/PlayCommand.h"
#include "engine/io/DataFolder.h"

namespace Delvon::App {
namespace {

// CLI11 reads "--name=" as "--name" with the next argument as its value, so "--data-dir= play"
// would save into a folder named "play". Spelling the empty value out lets the option's own
// check refuse it.
std::vector<std::string> WithEmptyValuesSpelledOut(int argc, char** argv) {
  std::vector<std::string> arguments;
  // Turns false at a bare "--", after which arguments are passed on untouched.
  bool options = true;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--") options = false;
    const size_t equals = argument.find('=');
    // Takes "--data-dir=" and yields "--data-dir" and "". The first "=" must also be the last
    // character, so "--out=a=" is kept whole, as is "--=", which has no name.
    if (i > 0 && options && argument.size() > 3 && argument.starts_with("--") &&
        equals == argument.size() - 1) {
      arguments.push_back(argument.substr(0, equals));
      arguments.emplace_back();
    } else {
      arguments.push_back(argument);
    }
  }
  return arguments;
}

}  // namespace

CLI::Validator NotBlank() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // all_of is true for an empty string, so one test covers both cases; the message then
        // tells them apart. An empty result means the value is accepted.
        const bool blank = std::all_of(text.begin(), text.end(),
                                       [](unsigned char c) { return std::isspace(c) != 0; });
        return blank ? std::string(text.empty() ? "the name is empty" : "the name is blank") : "";
      },
      "");
}

int Run(int argc, char** argv) {
  CLI::App app{"Delvon: walk the island, find buried treasure with the detector, dig it up."};
  app.name("delvon");
  app.set_version_flag("--version", std::string("delvon ") + DELVON_VERSION);
  std::string dataDir;
  app.add_option("--data-dir", dataDir,
                 "Folder for saved records (default: $XDG_DATA_HOME/delvon or ~/.local/share/delvon)")
      ->type_name("DIR")
      ->check(NotBlank());
  PlayOptions playOptions;
  AddPlayCommand(app, playOptions);
  GenerateOptions generateOptions;
  const CLI::App* generate = AddGenerateCommand(app, generateOptions);
  BalanceOptions balanceOptions;
  const CLI::App* balance = AddBalanceCommand(app, balanceOptions);
  app.require_subcommand(0, 1);

  const std::vector<std::string> arguments = WithEmptyValuesSpelledOut(argc, argv);
  // These point into the strings of `arguments`, which must stay unchanged until parsing is over.
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  // The help and version requests derive from ParseError in CLI11, so they are caught first;
  // otherwise they would end as usage errors.
  try {
    app.parse(static_cast<int>(pointers.size()), pointers.data());
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "delvon: " << e.what() << " (see delvon --help)\n";
    return UsageError;
  }

  // Empty can only mean the option was not given, since NotBlank refuses an empty value.
  if (!dataDir.empty()) Engine::DataFolder::Set(dataDir);
  if (generate->parsed()) return RunGenerate(generateOptions);
  if (balance->parsed()) return RunBalance(balanceOptions);
  // No subcommand means `play`.
  return RunPlay(playOptions, dataDir);
}

}  // namespace Delvon::App
