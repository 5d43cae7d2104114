/*
 * Turns text of unknown content into a form its receiver shows or stores literally, with a
 * separate function for markup items, mnemonic widgets, SVG titles, XML bytes, CSV cells and
 * terminal lines. The functions share no state and can be called in any order. Only the XML one
 * works on bytes, decoding and re-encoding a character at a time through the two helpers here.
 */
#include "PlainText.h"

#include "model/Utf8.h"

#include <QLatin1String>

#include <algorithm>

QString g_literalMarkupText(const QString& text)
{
    const auto isMarkup
        = [](QChar c) { return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&'); };
    if (std::none_of(text.begin(), text.end(), isMarkup))
        return text;
    return QLatin1String("<qt>") + text.toHtmlEscaped();
}

QString g_literalMnemonicText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
    return doubled;
}

QString g_svgTitleText(const QString& title)
{
    // No qt tag goes in front, unlike in g_literalMarkupText: it would end up inside the title
    // element.
    return title.toHtmlEscaped();
}

namespace {

// Encodes one code point in one to four bytes, six payload bits in each continuation byte: 0x241B
// gives E2 90 9B. Surrogates and values above 0x10FFFF are not checked for, so the caller must
// pass a valid code point.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t CONTROL_PICTURES = 0x2400;
constexpr char32_t DEL_PICTURE = 0x2421;

// The character of a well-formed UTF-8 sequence at p (at most `left` bytes) and its length;
// U+FFFD and the length of the broken part otherwise (at least one byte).
char32_t decodeUtf8(const unsigned char* p, qsizetype left, int* length)
{
    const Utf8Char u = g_decodeUtf8(p, left);
    *length = u.length;
    return u.ok ? u.code : REPLACEMENT;
}

} // namespace

QByteArray g_xmlCharacters(const QByteArray& utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype size = utf8.size();
    // The common document has nothing to replace: it is returned as it is, unshared.
    qsizetype i = 0;
    // Finds the first character that must change; i then ends the prefix that can be copied whole.
    // For the bytes 61 1B 62 it stops at 1, and the result is 61 E2 90 9B 62.
    while (i < size) {
        const unsigned char b = p[i];
        if (b >= 0x20 && b < 0x7F) {
            ++i;
            continue;
        }
        if (b == '\t' || b == '\n' || b == '\r') {
            ++i;
            continue;
        }
        int length = 0;
        const char32_t c = decodeUtf8(p + i, size - i, &length);
        // A byte below 0x80 that gets here is a C0 control or DEL. A genuine U+FFFD ends the scan
        // too, as it looks like a decoding failure; the second loop writes it back unchanged.
        if (b < 0x80 || c == REPLACEMENT || (c >= 0x80 && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF)
            break;
        i += length;
    }
    if (i == size)
        return utf8;

    QByteArray out;
    // One control byte becomes three, so the result can outgrow the input; append still enlarges
    // the array when the spare room runs out.
    out.reserve(size + 64);
    out.append(utf8.constData(), i);
    while (i < size) {
        int length = 0;
        char32_t c = decodeUtf8(p + i, size - i, &length);
        i += length;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            c = CONTROL_PICTURES + c;
        else if (c == 0x7F)
            c = DEL_PICTURE;
        else if ((c >= 0x80 && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF)
            c = REPLACEMENT;
        appendUtf8(out, c);
    }
    return out;
}

QString g_csvTextCell(const QString& text)
{
    // at(0) needs a non-empty string, so this test must come first.
    if (text.isEmpty())
        return text;
    switch (text.at(0).unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + text;
    default:
        return text;
    }
}

QString g_terminalText(const QString& text)
{
    // Tests single UTF-16 units; surrogate halves lie far above 0x9F, so characters outside the
    // BMP pass through whole.
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (!isControl(c)) {
            shown.append(c);
            continue;
        }
        switch (c.unicode()) {
        case '\n':
            shown.append(QLatin1String("\\n"));
            break;
        case '\r':
            shown.append(QLatin1String("\\r"));
            break;
        case '\t':
            shown.append(QLatin1String("\\t"));
            break;
        default:
            // Controls end at 0x9F, so two hex digits are enough; the zero fill keeps the width
            // fixed, as in \x07.
            shown.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
            break;
        }
    }
    return shown;
}
