#pragma once

#include <string>

// What the command line asks of the program before it starts: only --help and
// --version are its own; every other argument is left to Qt (-platform,
// -style...), as before. Looked at before the application object exists, so
// that both answer without a display.
enum class TDemandeLigne { demarrer, aide, version };

TDemandeLigne analyseLigne(int argc, const char* const* argv);

// The texts printed for --help and --version, each ending with a newline.
std::string texteAide();
std::string texteVersion();
