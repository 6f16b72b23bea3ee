#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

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
  // No scene is built yet: describe the program.
  std::cout << app.help();
  return 0;
}

}  // namespace Delvon::App
