/*
 * Decodes one UTF-8 character: the lead byte sets the length and the smallest code allowed, and
 * the result is judged last.
 */
#include "Utf8.h"

Utf8Char g_decodeUtf8(const unsigned char* p, qsizetype left)
{
    Utf8Char u;
    const unsigned char b = p[0];
    char32_t least = 0; // shorter forms of a code point are overlong
    if (b < 0x80) {
        u.code = b;
        u.wanted = 1;
        u.ok = true;
        return u;
    }
    if ((b & 0xE0) == 0xC0) {
        u.wanted = 2;
        u.code = b & 0x1Fu;
        least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        u.wanted = 3;
        u.code = b & 0x0Fu;
        least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        u.wanted = 4;
        u.code = b & 0x07u;
        least = 0x10000;
    } else {
        return u;
    }
    int k = 1;
    // Stops before a byte that is no continuation, so the caller can resume there.
    for (; k < u.wanted && k < left && (p[k] & 0xC0) == 0x80; ++k)
        u.code = u.code << 6 | (p[k] & 0x3Fu);
    u.length = k;
    u.ok = k == u.wanted && u.code >= least && u.code <= 0x10FFFF && (u.code < 0xD800 || u.code > 0xDFFF);
    return u;
}
