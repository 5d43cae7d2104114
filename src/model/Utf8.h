#pragma once

// One character of UTF-8 text, for the readers that convert a recording's text and for the
// writers that make generated documents well-formed.

#include <QtGlobal>

struct Utf8Char {
    char32_t code = 0; // the character, where ok
    int length = 1;    // bytes taken: the whole sequence, or its broken part (at least one)
    int wanted = 0;    // the length the first byte announces; 0 where it starts no sequence
    bool ok = false;   // well-formed: not overlong, no surrogate, at most U+10FFFF
};

// The character at p, of which at most `left` (at least one) bytes may be read.
Utf8Char g_decodeUtf8(const unsigned char* p, qsizetype left);
