// The `delvon` command line: the one program for playing, autoplay and the editor tools.
#include "app/CommandLine.h"

int main(int argc, char** argv) { return Delvon::App::Run(argc, argv); }
