#pragma once

#include <QString>

// The project file named on the command line, or an empty string. Only a start with exactly
// one argument names a file; its bytes are Latin-1, and backslashes become slashes so paths
// written in the other convention still open.
QString lxProjectArgument(int argc, const char* const* argv);
