#include "IniText.h"

#include <QMap>
#include <QStringList>
#include <QTextCodec>
#include <QVariantList>
#include <QVector>

namespace {

// ---- Reading ---------------------------------------------------------------------------------

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLineSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// One logical line, [start, end), with the first "=" outside quotes (-1 if none).
struct Line {
    int start = 0;
    int end = 0;
    int equals = -1;
};

// Finds the next line in [pos, to). A line ends at a line break or at a ";" outside quotes; a
// backslash takes the next byte with it (so an escaped line break continues the line), quotes
// may span line breaks, and a line that starts with ";" is a comment, skipped together with
// the blank space after it. Returns false when only blank space is left.
bool nextLine(const QByteArray& text, int to, int& pos, Line& line)
{
    const char* d = text.constData();
    bool inQuotes = false;
    int start = pos;
    while (start < to && isBlank(d[start]))
        ++start;
    line.equals = -1;
    int i = start;
    while (i < to) {
        const char c = d[i++];
        if (!isLineSpecial(c))
            continue;
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < to) {
                const char next = d[i++];
                if (i < to && ((next == '\n' && d[i] == '\r') || (next == '\r' && d[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) { // ';' opening a comment line
            while (i < to && d[i] != '\n' && d[i] != '\r')
                ++i;
            while (i < to && isBlank(d[i]))
                ++i;
            start = i;
        } else if (!inQuotes) { // ';' ending the line
            --i;
            break;
        }
    }
    pos = i;
    line.start = start;
    line.end = i;
    return i > start;
}

// A key or section name: "\" stands for "/", "%XX" and "%UXXXX" for one character.
QString iniName(const QByteArray& text, int from, int to)
{
    QString name;
    int i = from;
    while (i < to) {
        const char c = text.at(i);
        if (c == '\\') {
            name += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != '%' || i == to - 1) {
            name += QLatin1Char(c);
            ++i;
            continue;
        }
        int first = i + 1;
        int digits = 2;
        if (text.at(first) == 'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const int code = first + digits <= to ? text.mid(first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            name += QLatin1Char('%');
            ++i;
            continue;
        }
        name += QChar(ushort(code & 0xffff));
        i = first + digits;
    }
    return name;
}

// The text of a value, or its elements when it is a list (a "," outside quotes). Escapes are
// those of C (named, octal, "\x" with any number of hex digits, of which the last four count);
// quotes group text and keep its blanks; blanks at the end of an element are dropped unless
// quoted or escaped. Runs of plain bytes are Latin-1, or UTF-8 when the file began with a
// UTF-8 byte order mark.
struct IniValue {
    bool isList = false;
    QString text;
    QStringList items;
};

// Reads one value step by step: escapes, quotes, the commas between list items and the plain
// runs between them.
class IniValueReader {
public:
    IniValueReader(const QByteArray& text, int from, int to, QTextCodec* utf8)
        : d_(text.constData())
        , i_(from)
        , to_(to)
        , utf8_(utf8)
    {
    }

    IniValue read()
    {
        skipBlanks();
        while (i_ < to_) {
            const char c = d_[i_];
            if (c == '\\') {
                if (!readEscape())
                    return finish();
            } else if (c == '"') {
                readQuote();
            } else if (c == ',' && !inQuotes_) {
                readComma();
            } else {
                readPlain();
            }
        }
        if (!quoted_)
            chopBlanks();
        return finish();
    }

private:
    void skipBlanks()
    {
        while (i_ < to_ && (d_[i_] == ' ' || d_[i_] == '\t'))
            ++i_;
        keep_ = v_.text.size();
    }

    void chopBlanks()
    {
        QString& cur = v_.text;
        while (cur.size() > keep_ && (cur.back() == QLatin1Char(' ') || cur.back() == QLatin1Char('\t')))
            cur.chop(1);
    }

    IniValue finish()
    {
        if (v_.isList)
            v_.items.append(v_.text);
        return v_;
    }

    // A backslash and what follows it; false when the value ends within the escape.
    bool readEscape()
    {
        static const char kNamed[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
            {'v', '\v'}, {'"', '"'}, {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
        if (++i_ >= to_)
            return false;
        const char e = d_[i_++];
        for (const auto& n : kNamed) {
            if (e == n[0]) {
                v_.text += QLatin1Char(n[1]);
                keep_ = v_.text.size();
                return true;
            }
        }
        if (e == 'x' || isOctalDigit(e))
            return readCodeEscape(e);
        if ((e == '\n' || e == '\r') && i_ < to_ && (d_[i_] == '\n' || d_[i_] == '\r') && d_[i_] != e)
            ++i_;
        // Any other escaped byte stands for nothing.
        keep_ = v_.text.size();
        return true;
    }

    // "\x" and hex digits, or octal digits after the backslash: one UTF-16 code unit.
    bool readCodeEscape(char e)
    {
        quint32 code = 0;
        if (e == 'x') {
            if (i_ >= to_)
                return false;
            if (hexDigit(d_[i_]) < 0) {
                keep_ = v_.text.size(); // "\x" without digits stands for nothing
                return true;
            }
            while (i_ < to_ && hexDigit(d_[i_]) >= 0)
                code = code * 16 + quint32(hexDigit(d_[i_++]));
        } else {
            code = quint32(e - '0');
            while (i_ < to_ && isOctalDigit(d_[i_]))
                code = code * 8 + quint32(d_[i_++] - '0');
        }
        v_.text += QChar(ushort(code & 0xffff));
        if (i_ >= to_)
            return false;
        keep_ = v_.text.size();
        return true;
    }

    void readQuote()
    {
        ++i_;
        quoted_ = true;
        inQuotes_ = !inQuotes_;
        if (!inQuotes_)
            skipBlanks();
    }

    // A comma outside quotes ends a list item.
    void readComma()
    {
        if (!quoted_)
            chopBlanks();
        if (!v_.isList) {
            v_.isList = true;
            v_.items.clear();
        }
        v_.items.append(v_.text);
        v_.text.clear();
        quoted_ = false;
        ++i_;
        skipBlanks();
    }

    // Bytes up to the next backslash, quote or comma.
    void readPlain()
    {
        int j = i_ + 1;
        while (j < to_ && d_[j] != '\\' && d_[j] != '"' && d_[j] != ',')
            ++j;
        v_.text += utf8_ ? utf8_->toUnicode(d_ + i_, j - i_) : QString::fromLatin1(d_ + i_, j - i_);
        i_ = j;
    }

    const char* d_;
    int i_;
    int to_;
    QTextCodec* utf8_;
    IniValue v_;
    bool inQuotes_ = false;
    bool quoted_ = false; // the current element had a quote
    int keep_ = 0;        // blanks up to this length of the text came from escapes or quotes and stay
};

IniValue iniValue(const QByteArray& text, int from, int to, QTextCodec* utf8)
{
    return IniValueReader(text, from, to, utf8).read();
}

// Items the toolkit would split out of "@Rect(...)" and the like: one per blank and per ")".
int argumentCount(const QString& s, int open)
{
    int count = 0;
    for (int k = open + 1; k < s.size(); ++k) {
        if (s.at(k) == QLatin1Char(' ') || s.at(k) == QLatin1Char(')'))
            ++count;
    }
    return count;
}

// One element in the toolkit's "@" notation. False for the forms this reader refuses: the
// data-stream forms and the geometry forms with the right number of arguments.
bool decodeText(const QString& s, QVariant* out)
{
    if (s.startsWith(QLatin1Char('@'))) {
        if (s.endsWith(QLatin1Char(')'))) {
            if (s.startsWith(QLatin1String("@ByteArray("))) {
                *out = s.mid(11, s.size() - 12).toLatin1();
                return true;
            }
            if (s.startsWith(QLatin1String("@String("))) {
                *out = s.mid(8, s.size() - 9);
                return true;
            }
            if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime(")))
                return false;
            if (s.startsWith(QLatin1String("@Rect("))) {
                if (argumentCount(s, 5) == 4)
                    return false;
            } else if (s.startsWith(QLatin1String("@Size("))) {
                if (argumentCount(s, 5) == 2)
                    return false;
            } else if (s.startsWith(QLatin1String("@Point("))) {
                if (argumentCount(s, 6) == 2)
                    return false;
            } else if (s == QLatin1String("@Invalid()")) {
                *out = QVariant();
                return true;
            }
        }
        if (s.startsWith(QLatin1String("@@"))) {
            *out = s.mid(1);
            return true;
        }
    }
    *out = s;
    return true;
}

// A list stays a string list ("@@" standing for "@") unless an element is in "@" form; then
// every element is decoded and the value is a variant list.
bool decodeList(const QStringList& items, QVariant* out)
{
    QStringList plain = items;
    for (QString& s : plain) {
        if (!s.startsWith(QLatin1Char('@')))
            continue;
        if (s.size() >= 2 && s.at(1) == QLatin1Char('@')) {
            s.remove(0, 1);
            continue;
        }
        QVariantList list;
        list.reserve(items.size());
        for (const QString& item : items) {
            QVariant v;
            if (!decodeText(item, &v))
                return false;
            list.append(v);
        }
        *out = list;
        return true;
    }
    *out = plain;
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------

const char kUpperHex[] = "0123456789ABCDEF";

void appendName(QByteArray& out, const QString& name)
{
    for (const QChar qc : name) {
        const ushort c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == '.') {
            out += char(c);
        } else if (c <= 0xff) {
            out += '%';
            out += kUpperHex[c >> 4];
            out += kUpperHex[c & 15];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kUpperHex[(c >> shift) & 15];
        }
    }
}

bool isHexDigitCode(ushort c)
{
    return c < 0x80 && hexDigit(char(c)) >= 0;
}

// Everything outside printable ASCII is escaped, so the file is the same in any encoding; a
// hex digit right after a "\x" or "\0" escape is escaped too, so it does not join it.
void appendText(QByteArray& out, const QString& s)
{
    static const char kNamed[][2]
        = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};
    const int start = out.size();
    bool quote = false;
    bool afterNumericEscape = false;
    for (const QChar qc : s) {
        const ushort c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        if (afterNumericEscape && isHexDigitCode(c)) {
            out += "\\x";
            out += QByteArray::number(c, 16);
            continue;
        }
        afterNumericEscape = false;
        bool named = false;
        for (const auto& n : kNamed) {
            if (c == ushort(n[0])) {
                out += '\\';
                out += n[1];
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (c == 0) {
            out += "\\0";
            afterNumericEscape = true;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c <= 0x1f || c >= 0x7f) {
            out += "\\x";
            out += QByteArray::number(c, 16);
            afterNumericEscape = true;
        } else {
            out += char(c);
        }
    }
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The "@" notation of one value; false for types without a text form here.
bool valueText(const QVariant& v, QString* out)
{
    switch (v.userType()) {
    case QMetaType::UnknownType:
        *out = QStringLiteral("@Invalid()");
        return true;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        *out = QLatin1String("@ByteArray(") + QString::fromLatin1(b.constData(), b.size()) + QLatin1Char(')');
    }
        return true;
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double: {
        QString s = v.toString();
        if (s.contains(QChar::Null))
            s = QLatin1String("@String(") + s + QLatin1Char(')');
        else if (s.startsWith(QLatin1Char('@')))
            s.prepend(QLatin1Char('@'));
        *out = s;
        return true;
    }
    default:
        return false;
    }
}

bool appendValue(QByteArray& out, const QVariant& v)
{
    const int type = v.userType();
    // A variant list of one element has no list form in this notation.
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && v.toList().size() != 1)) {
        const QVariantList list = v.toList();
        if (list.isEmpty()) {
            out += "@Invalid()";
            return true;
        }
        QStringList texts;
        for (const QVariant& e : list) {
            QString t;
            if (!valueText(e, &t))
                return false;
            texts.append(t);
        }
        for (int k = 0; k < texts.size(); ++k) {
            if (k > 0)
                out += ", ";
            appendText(out, texts.at(k));
        }
        return true;
    }
    QString t;
    if (!valueText(v, &t))
        return false;
    appendText(out, t);
    return true;
}

} // namespace

QSettings::SettingsMap readIniText(const QByteArray& text, int* refused)
{
    QSettings::SettingsMap values;
    int dropped = 0;
    if (text.size() > MAX_SETTINGS_FILE_SIZE) {
        if (refused)
            *refused = 0;
        return values;
    }

    // First the sections: a line starting with "[" names the section of the lines after it.
    // A section that occurs more than once gathers all its parts.
    struct Part {
        int from;
        int to;
    };
    QMap<QString, QVector<Part>> sections; // "" for the general section, else "Name/"
    const bool bom = text.startsWith("\xef\xbb\xbf");
    QTextCodec* utf8 = bom ? QTextCodec::codecForName("UTF-8") : nullptr;
    QString section;
    int partFrom = 0; // the byte order mark belongs to the first part, as in the toolkit
    int pos = bom ? 3 : 0;
    Line line;
    while (nextLine(text, text.size(), pos, line)) {
        if (text.at(line.start) != '[')
            continue;
        sections[section].append({partFrom, line.start});
        const int close = text.indexOf(']', line.start);
        QByteArray name = close < 0 || close >= line.end ? text.mid(line.start + 1, line.end - line.start - 1)
                                                         : text.mid(line.start + 1, close - line.start - 1);
        name = name.trimmed();
        if (name.compare("general", Qt::CaseInsensitive) == 0) {
            section.clear();
        } else {
            section = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.constData() + 1)
                                                                         : iniName(name, 0, name.size());
            section += QLatin1Char('/');
        }
        partFrom = pos;
    }
    sections[section].append({partFrom, text.size()});

    // Then the keys of each section, in the order of the file; a later line wins.
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        for (const Part& part : s.value()) {
            int p = part.from;
            while (nextLine(text, part.to, p, line)) {
                if (line.equals < 0)
                    continue;
                int keyEnd = line.equals;
                while (keyEnd > line.start && (text.at(keyEnd - 1) == ' ' || text.at(keyEnd - 1) == '\t'))
                    --keyEnd;
                const QString name = iniName(text, line.start, keyEnd);
                const IniValue v = iniValue(text, line.equals + 1, line.end, utf8);
                QVariant value;
                const bool taken = v.isList ? decodeList(v.items, &value) : decodeText(v.text, &value);
                if (name.isEmpty()) {
                    // No key of the program is empty, so the line is left out; a value that
                    // would need the data stream still counts as refused, since the toolkit
                    // decodes it all the same.
                    if (!taken)
                        ++dropped;
                    continue;
                }
                const QString key = s.key() + name;
                if (taken) {
                    values.insert(key, value);
                } else {
                    values.remove(key); // the key's last value counts, and it is refused
                    ++dropped;
                }
            }
        }
    }
    if (refused)
        *refused = dropped;
    return values;
}

QByteArray writeIniText(const QSettings::SettingsMap& values)
{
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()][it.key()] = it.value();
        else
            sections[it.key().left(slash)][it.key().mid(slash + 1)] = it.value();
    }

    QByteArray out;
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        QByteArray lines;
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k) {
            QByteArray entry;
            appendName(entry, k.key());
            entry += '=';
            if (!appendValue(entry, k.value()))
                continue;
            lines += entry;
            lines += '\n';
        }
        if (lines.isEmpty())
            continue;
        QByteArray header;
        appendName(header, s.key());
        if (header.isEmpty())
            header = "[General]";
        else if (qstricmp(header.constData(), "general") == 0)
            header = "[%General]";
        else
            header = '[' + header + ']';
        if (!out.isEmpty())
            out += '\n';
        out += header;
        out += '\n';
        out += lines;
    }
    return out;
}
