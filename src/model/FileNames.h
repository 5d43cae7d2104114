#pragma once

// File names given to the programs as bytes (their arguments).

#include <QString>

// The bytes of a file name as the toolkit decodes them (the system's file name encoding), but a
// byte-order mark that starts the name is kept: the toolkit drops it, and the name would then
// be another file's.
QString g_decodeFileName(const char* bytes);
