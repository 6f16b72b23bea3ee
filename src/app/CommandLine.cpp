#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/GenerateCommand.h"
#include "app/PlayCommand.h"
#include "engine/io/DataFolder.h"

namespace Delvon::App {

int Run(int argc, char** argv) {
  CLI::App app{"Delvon: walk the island, find buried treasure with the detector, dig it up."};
  app.name("delvon");
  app.set_version_flag("--version", std::string("delvon ") + DELVON_VERSION);
  std::string dataDir;
  app.add_option("--data-dir", dataDir,
                 "Folder for saved records (default: $XDG_DATA_HOME/delvon or ~/.local/share/delvon)")
      ->type_name("DIR");
  PlayOptions playOptions;
  AddPlayCommand(app, playOptions);
  GenerateOptions generateOptions;
  const CLI::App* generate = AddGenerateCommand(app, generateOptions);
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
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

  if (!dataDir.empty()) Engine::DataFolder::Set(dataDir);
  if (generate->parsed()) return RunGenerate(generateOptions);
  // No subcommand means `play`.
  return RunPlay(playOptions, dataDir);
}

}  // namespace Delvon::App
