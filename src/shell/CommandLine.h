#pragma once

#include <QString>

// The project file named on the command line, or an empty string. Only a start with exactly
// one argument names a file. Its bytes are decoded as the system decodes file names,
// backslashes become slashes so paths written in the other convention still open, and a
// relative path is made absolute against the current directory.
QString lxProjectArgument(int argc, const char* const* argv);
