// The settings file: the INI reader decodes what the toolkit decodes, refuses the values the
// toolkit would decode through its data stream, and writes what the toolkit writes; the
// preferences fall back to their defaults for missing, mistyped and refused values.
//
// Files are written under a fresh name each time: settings objects of one process share what
// they have read of a file, and two writes of one size within a millisecond look unchanged.

#include "model/IniText.h"
#include "model/Preferences.h"
#include "model/WindowLayout.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names come from one counter, so each call to path() gives a new one: f0.ini, then f1.ini. path()
// creates nothing, which lets a test hand the name to a writer and see what it makes. The
// directory goes with the object, so a Files has to outlive the use of its paths.
struct Files {
    QTemporaryDir dir;
    int next = 0;

    QString path() { return dir.path() + QStringLiteral("/f%1.ini").arg(next++); }
    QString write(const QByteArray& bytes)
    {
        // The name is taken once and kept, since a second call to path() would already give the
        // next file.
        const QString p = path();
        writeFile(p, bytes);
        return p;
    }
    static QByteArray read(const QString& p) { return readFile(p); }
};

// Keys as QSettings::value() takes them back: no empty parts.
bool isPlainKey(const QString& key)
{
    // Refuses "", "/a", "a/" and "a//b". QSettings normalises slashes in the key it is asked for,
    // so such a key, though listed by allKeys(), could not be looked up under the same text.
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/'))
        && !key.contains(QLatin1String("//"));
}

// What the toolkit's own INI code makes of a file. Only for text without data-stream values.
QSettings::SettingsMap toolkitRead(const QString& path)
{
    // Opened by file name, QSettings uses this one file without falling back to system-wide or
    // organisation settings, so the map holds nothing that the text did not give.
    QSettings s(path, QSettings::IniFormat);
    QSettings::SettingsMap map;
    for (const QString& key : s.allKeys()) {
        if (isPlainKey(key))
            map.insert(key, s.value(key));
    }
    return map;
}

// Puts our map through the filter that toolkitRead() applies to the toolkit's, so that a key such
// as "a//b" is missing on both sides and not on one.
QSettings::SettingsMap plainKeys(const QSettings::SettingsMap& m)
{
    QSettings::SettingsMap out;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        if (isPlainKey(it.key()))
            out.insert(it.key(), it.value());
    }
    return out;
}

// Equal values of equal types (QVariant's own comparison converts).
bool sameValue(const QVariant& a, const QVariant& b)
{
    // Without this check QVariant(1) and QVariant("1") would compare equal, and a reader that gave
    // numbers where the toolkit gives text would pass.
    if (a.userType() != b.userType())
        return false;
    // A list is compared item by item through this function again, because the list's own
    // comparison would use the converting comparison for its items. Nested lists are covered by
    // the same recursion.
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (int k = 0; k < x.size(); ++k) {
            if (!sameValue(x.at(k), y.at(k)))
                return false;
        }
        return true;
    }
    return a == b;
}

::testing::AssertionResult sameMaps(const QSettings::SettingsMap& ours, const QSettings::SettingsMap& toolkit)
{
    // The maps are sorted, so equal key sets give equal key lists. Once this has passed, each key
    // of ours is also in the toolkit's map, and the loop below needs to go through one map only.
    if (ours.keys() != toolkit.keys()) {
        QString a, b;
        // The QDebug object lives for this statement alone, and its end flushes the text into the
        // string, so the string is complete when the message is built.
        QDebug(&a) << ours.keys();
        QDebug(&b) << toolkit.keys();
        return ::testing::AssertionFailure() << "keys: ours " << qPrintable(a) << " toolkit " << qPrintable(b);
    }
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        const QVariant t = toolkit.value(it.key());
        if (!sameValue(it.value(), t)) {
            QString a, b;
            QDebug(&a) << it.value();
            QDebug(&b) << t;
            return ::testing::AssertionFailure()
                << qPrintable(it.key()) << ": ours " << qPrintable(a) << " toolkit " << qPrintable(b);
        }
    }
    return ::testing::AssertionSuccess();
}

// ---- Decoding as the toolkit does -----------------------------------------------------------

struct TextCase {
    const char* name;
    QByteArray text;
};

// Lets the test framework print a failing parameter by its name; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << c.name;
}

class IniParity : public ::testing::TestWithParam<TextCase> { };

// Both readers get the same bytes, ours from memory and the toolkit's from a file. Comparing with
// the toolkit at run time, and not with stored results, means that the table below needs no
// expected values.
TEST_P(IniParity, DecodesLikeTheToolkit)
{
    Files files;
    // Starts at -1 so that the 0 expected below has to be set by the reader; a count left
    // untouched fails too.
    int refused = -1;
    const QSettings::SettingsMap ours = readIniText(GetParam().text, &refused);
    EXPECT_EQ(0, refused);
    EXPECT_TRUE(sameMaps(plainKeys(ours), toolkitRead(files.write(GetParam().text))));
}

// A literal with the zero bytes inside it.
template <int N> QByteArray raw(const char (&s)[N])
{
    // N counts the terminating zero of the literal, so raw("a\0b") has N = 4 and gives 3 bytes.
    // Building the array from the pointer alone would stop at the first zero and give 1 byte.
    return QByteArray(s, N - 1);
}

// None of these texts may hold a value that the reader refuses, as the test expects a count of 0.
// Near misses belong here: @Rect(1 2) and @Size(1) have too few numbers, @Point(1 2 3) too many
// and "@Variant(" no closing parenthesis, so the toolkit takes them as plain text and the reader
// must do so too.
const TextCase kParityCases[] = {
    {"Empty", ""},
    {"ProgramFile",
        "[General]\nVersion=18100\nAppPos=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\0\\0\\x1'\\0\\0\\0\\x89)\n"
        "RecentFiles=/home/user/a.gpx, /home/user/b b.gpx\nLanguage=1\nUpdate=true\n"
        "ProjectDir=/home/j\\xfcrgen/\\x41f\\x440\\x43e\\x435\\x43a\\x442\n"},
    {"Comments", ";c\n  G=1\nA=1\n  ;c\n  B=2\n;x\n\n  C=3\nD=4 ; tail\n E = 5 \n"},
    {"KeyEscapes", "%41%U0042%4=1\na\\b=2\nc%2=3\n%zz=4\n%U00e9t%E9=5\n"},
    {"Sections", "[ %general ]\nx=1\n[GENERAL]\ny=2\n[a%2Fb]\nz=3\n[ s ] junk\nw=4\n[open\nv=5\n[s]\nw2=6\n"},
    {"SectionRepeated", "x=1\n[S]\na=1\n[T]\nb=2\n[S]\na=3\n[General]\nx=2\n"},
    {"QuotesAcrossLines", "x=\"a\nb\"\ny=\"a;b=c, d\"\nz=a\"b\"c\n"},
    {"LineContinuation", "x=a\\\nb\ny=a\\\r\nb\nz=a\\\n\rb\nw=a\\\r\rb\n"},
    {"CarriageReturns", "x=1\r\ny=2\rz=3\n\r\nw=4"},
    {"Lists", "x=a, \"b\" c , d\\x20 , e\\\ny=,\nz=a,,b\nw= , \nv=\"\",\"\"\n"},
    {"TrailingBlanks", "a=x  \nb=x\\t \nc=x \\x\nd=ab  \\x\ne=x\\x20\\x20 \nf=\"x \" \ng=x\t\t\n"},
    {"Escapes", "a=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\nb=\\101\\1012\nc=\\x10000041\nd=\\q\\z\ne=\\x4g\nf=\\0\\00\n"},
    {"ByteArrays", "a=@ByteArray()\nb=@ByteArray(\\x100)\nc=@ByteArray(a)b(c)\nd=\"@ByteArray(a,b)\"\ne=@ByteArray(\n"},
    {"AtForms",
        "a=@@a\nb=@@a, b\nc=@a, @@b\nd=@Invalid()\ne=@Invalid(), a\nf=@String(a\\0b), c\ng=@String(x)\n"
        "h=@Foo(x)\ni=@\nj=@Rect(1 2)\nk=@Size(1)\nl=@Point(1 2 3)\nm=@Invalid( )\nn=@Variant\no=@Variant(\n"},
    {"Latin1Bytes", "x=\xc3\xbc\xfc\ny=\xff\xfe\n\xe4=1\n"},
    {"ByteOrderMark",
        "\xef\xbb\xbfx=\xc3\xbc\xfc\ny=a\xe2\x82\xac, \xef\xbb\xbf"
        "b\n[S]\nz=@ByteArray(\xc3\xbc)\n"},
    {"ByteOrderMarkThenSection", "\xef\xbb\xbf[General]\nx=\xc3\xa4\n"},
    {"NulBytes", raw("x=a\0b\ny\0z=1\n[S\0T]\nw=2\n[general\0x]\nv=3\n[%general\0]\nu=4\n[%GENERAL]\nt=5\n")},
    {"NoEquals", "x\n=1\n[S]\n=2\nkey only\nx=1\n"},
    {"DuplicateKeys", "x=1\nx=2\n[General]\nx=3\n[S]\nk=1\n[S]\nk=2\n"},
    {"UnterminatedQuote", "x=\"abc\ny=1\n[S]\nz=2\n"},
    {"QuoteInKey", "\"a=b\"=c\nd\"=\"e=f\n"},
    {"LongLine", QByteArray("x=") + QByteArray(100000, 'a') + "\ny=" + QByteArray(5000, ',') + "\n"},
};

// The case name becomes part of the test's name, so it must be unique in its table and made of
// letters and digits, without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Texts, IniParity, ::testing::ValuesIn(kParityCases),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// ---- Values refused ---------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    // The line must decode to the key "K" and hold exactly one refused value, since the test
    // counts 1 and looks for that key. "%4B" is allowed for this reason: it is the percent escape
    // of K.
    QByteArray line; // one line in the general section; refused, key "K"
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c)
{
    return os << c.name;
}

class IniRefused : public ::testing::TestWithParam<RefusedCase> { };

TEST_P(IniRefused, LeavesTheKeyOutAndKeepsTheRest)
{
    // The good value of K stands before the refused one. A reader that merely skipped the refused
    // line would still return "good", so the test shows that the refusal also removes the earlier
    // value. Before, After and X show that neighbours on both sides and the next section survive.
    const QByteArray text = "[General]\nBefore=1\nK=good\n" + GetParam().line + "\nAfter=2\n[Other]\nX=3\n";
    int refused = 0;
    const QSettings::SettingsMap m = readIniText(text, &refused);
    EXPECT_EQ(1, refused);
    EXPECT_FALSE(m.contains(QStringLiteral("K"))) << "the last value of a key counts";
    EXPECT_EQ(QVariant(QStringLiteral("1")), m.value(QStringLiteral("Before")));
    EXPECT_EQ(QVariant(QStringLiteral("2")), m.value(QStringLiteral("After")));
    EXPECT_EQ(QVariant(QStringLiteral("3")), m.value(QStringLiteral("Other/X")));
}

// The same forms return in disguise: "\x40" and "\100" both decode to "@", "\x29" to ")", and
// quotes or a continued line split the word. A search of the raw text would miss these, so the
// decision has to fall on the decoded value. In the list cases one refused item drops the whole
// key, not just the item.
const RefusedCase kRefusedCases[] = {
    {"StringListBomb", "K=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"},
    {"VariantListBomb", "K=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)"},
    {"SmallVariant", "K=@Variant(\\0\\0\\0\\x3\\0\\0\\0\\x1)"},
    {"UserType", "K=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QPoint\\0)"},
    {"DateTime", "K=@DateTime(\\0\\0\\0\\x10\\0\\x25\\x80\\x7f\\xff\\xff\\xff\\x2)"},
    {"InAList", "K=/a.gpx, @Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff), /b.gpx"},
    {"LastInAList", "K=a, @Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"},
    {"HexEscapedAt", "K=\\x40Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"},
    {"OctalEscapedAt", "K=\\100Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"},
    {"EscapedParen", "K=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff\\x29"},
    {"Quoted", "K=\"@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\""},
    {"QuotedInParts", "K=\"@\"Variant\"(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\""},
    {"LeadingBlanks", "K=   \t@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)   "},
    {"AcrossLines", "K=@Var\\\niant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"},
    {"EscapedKey", "%4B=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)"},
    {"Rect", "K=@Rect(1 2 3 4)"},
    {"Size", "K=@Size(1 2)"},
    {"Point", "K=@Point(1 2)"},
};

INSTANTIATE_TEST_SUITE_P(Lines, IniRefused, ::testing::ValuesIn(kRefusedCases),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(IniText, RefusesInEverySectionAndAfterAByteOrderMark)
{
    int refused = 0;
    const QSettings::SettingsMap m = readIniText("\xef\xbb\xbf[General]\nA=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"
                                                 "[Other]\nB=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\nC=1\n"
                                                 "[General]\nA=@DateTime(x)\n",
        &refused);
    // The count is of values, not of keys: A is refused in both of its General sections and B
    // once, which makes 3. C stays although it follows a refused value in the same section.
    EXPECT_EQ(3, refused);
    EXPECT_EQ(QStringList{QStringLiteral("Other/C")}, m.keys());
}

// An empty key is no key of the program, but the toolkit decodes its value all the same; a
// comparison with the toolkit must know that such a value was refused.
TEST(IniText, CountsTheRefusedValueOfAnEmptyKey)
{
    int refused = 0;
    const QSettings::SettingsMap m = readIniText("=@Variant(\\0\\0\\0\\t\\\\xf)\n=plain\n"
                                                 "[S]\n=@DateTime(x)\nK=1\n",
        &refused);
    // "=plain" is not refused and adds nothing to the count, yet it leaves no entry either. The
    // two refused values, one in the general section and one in S, are counted although neither
    // has a key.
    EXPECT_EQ(2, refused);
    EXPECT_EQ(QStringList{QStringLiteral("S/K")}, m.keys());
}

TEST(IniText, TextAboveTheLimitGivesNothing)
{
    QByteArray text = "[General]\nLanguage=0\n";
    // Padding with empty lines changes the size but adds no key. The two settings lines have 21
    // bytes, so the padding is the limit less 21 and the text ends exactly at the limit, which is
    // still accepted.
    text += QByteArray(int(MAX_SETTINGS_FILE_SIZE) - text.size(), '\n');
    EXPECT_EQ(1, readIniText(text).size());
    // One byte more and the whole text is given up, including the setting at its start that could
    // still be decoded.
    text += '\n';
    EXPECT_TRUE(readIniText(text).isEmpty());
}

// ---- Writing as the toolkit does ----------------------------------------------------------------

QByteArray allBytes()
{
    // Holds 0 to 255 once each, in order. Saved as a byte array it takes the writer through zero
    // bytes, quotes, backslashes, parentheses and bytes above 127 in one value.
    QByteArray b;
    for (int k = 0; k < 256; ++k)
        b += char(k);
    return b;
}

// Every type the program stores, with the texts that need escapes, quotes or "@" forms.
QSettings::SettingsMap programValues()
{
    QSettings::SettingsMap m;
    m.insert(QStringLiteral("Version"), PREFERENCES_VERSION);
    m.insert(QStringLiteral("Language"), LANGUAGE_GERMAN);
    m.insert(QStringLiteral("Update"), true);
    m.insert(QStringLiteral("AutoSave"), false);
    m.insert(QStringLiteral("AppPos"), allBytes());
    // An empty byte array is a case of its own: it must be written as a byte array without
    // content, not as a missing or invalid value.
    m.insert(QStringLiteral("AppState"), QByteArray());
    // The closing parenthesis inside the bytes must not end the @ByteArray( ) form early, and the
    // comma must not turn the value into a list.
    m.insert(QStringLiteral("HelpPos"), QByteArray("a)b(c, d"));
    m.insert(QStringLiteral("RecentFiles"),
        QStringList{QStringLiteral("/x,y.gpx"), QStringLiteral(" lead"), QStringLiteral("trail "),
            QStringLiteral("q\"uote"), QStringLiteral("back\\slash"), QStringLiteral("semi;colon"), QString(),
            QStringLiteral("@Variant(x)"), QStringLiteral("@@x"),
            QStringLiteral("/home/j\u00FCrgen/\u041F\u0440\u043E\u0435\u043A\u0442/\u540D.gpx"),
            QStringLiteral("\U0001F600.gpx"), QStringLiteral("tab\there"), QStringLiteral("nl\nhere")});
    // A list of one text is written like a plain text, so on reading it comes back as a string and
    // not as a list. The test below therefore compares such keys with what the toolkit reads back,
    // not with the value stored here.
    m.insert(QStringLiteral("One"), QStringList{QStringLiteral("/only.gpx")});
    m.insert(QStringLiteral("OneAt"), QStringList{QStringLiteral("@ByteArray(x)")});
    m.insert(QStringLiteral("OneEmpty"), QStringList{QString()});
    m.insert(QStringLiteral("None"), QStringList());
    m.insert(QStringLiteral("ProjectDir"), QStringLiteral("/home/j\u00FCrgen/\u041F\u0440\u043E\u0435\u043A\u0442 1"));
    m.insert(QStringLiteral("ImportDir"), QStringLiteral("@Variant(\\0)"));
    m.insert(QStringLiteral("UpdateServer"), QStringLiteral("http://127.0.0.1:8080"));
    m.insert(QStringLiteral("UpdateKey"), QStringLiteral("a2V5+/=="));
    m.insert(QStringLiteral("Blank"), QStringLiteral("  x  "));
    // The literal is cut after \x01 because C++ would otherwise take the digits that follow as
    // part of the escape. The length is given because of the zero inside, at which the text would
    // end without it.
    m.insert(QStringLiteral("Controls"),
        QString::fromLatin1("a\tb\nc\x01"
                            "1d\x7f"
                            "e\0"
                            "f",
            13));
    // Hexadecimal digits right after a control character: written plainly, the "1" after "\x1"
    // would be read back as "\x11". The digits have to be escaped as well, up to the first
    // character that is no such digit, here the "g".
    m.insert(QStringLiteral("Digits"),
        QString::fromLatin1("\x01"
                            "1a2B3g",
            7));
    m.insert(QStringLiteral("Sub/Key"), QStringLiteral("v"));
    // A group that is itself called "general" must stay apart from the section [General], which
    // holds the keys without a group. The writer has to mark its heading, or Key would lose its
    // group on reading.
    m.insert(QStringLiteral("general/Key"), QStringLiteral("g"));
    // Keys have their own escapes, with a percent sign. This one needs them for the percent sign
    // itself, for the blanks, for a Latin-1 letter and for a character beyond Latin-1.
    m.insert(QStringLiteral("we%ird key\u00E9\u20AC"), QStringLiteral("k"));
    return m;
}

TEST(IniText, WritesWhatTheToolkitWrites)
{
    Files files;
    const QSettings::SettingsMap values = programValues();
    const QString path = files.path();
    {
        // The block ends the toolkit's object before its file is read. sync() writes the file out
        // and makes the status meaningful: without it an error would show up later as a puzzling
        // difference of bytes.
        QSettings s(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.sync();
        ASSERT_EQ(QSettings::NoError, s.status());
    }
    const QByteArray toolkit = Files::read(path);
    // Compared byte by byte, so the order of sections and keys, the quoting and the form of each
    // escape must all agree, not just the decoded values. As std::string, a difference is printed
    // as text.
    EXPECT_EQ(toolkit.toStdString(), writeIniText(values).toStdString());

    // The toolkit writes none of the program's types in a form the reader refuses, so the
    // reader never drops a value that this program, or an earlier one, wrote.
    int refused = -1;
    const QSettings::SettingsMap back = readIniText(toolkit, &refused);
    EXPECT_EQ(0, refused);
    EXPECT_TRUE(sameMaps(back, toolkitRead(files.write(toolkit))));
    // The comparison above would pass if both readers changed a value in the same way, so these
    // four are also held against what was stored: a list, raw bytes, a path beyond Latin-1, and a
    // text that looks like a refused form.
    EXPECT_EQ(values.value(QStringLiteral("RecentFiles")), back.value(QStringLiteral("RecentFiles")));
    EXPECT_EQ(values.value(QStringLiteral("AppPos")), back.value(QStringLiteral("AppPos")));
    EXPECT_EQ(values.value(QStringLiteral("ProjectDir")), back.value(QStringLiteral("ProjectDir")));
    EXPECT_EQ(values.value(QStringLiteral("ImportDir")), back.value(QStringLiteral("ImportDir")));
    // Plain ASCII whatever the paths hold.
    for (const char c : toolkit)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

TEST(IniText, LeavesOutValuesWithoutATextForm)
{
    QSettings::SettingsMap m;
    m.insert(QStringLiteral("A"), QStringLiteral("a"));
    // QSettings saves a float, a QVariantList of one item and a time through its data stream, the
    // forms that readIniText() refuses. Writing them would produce a file whose values are dropped
    // at the next reading.
    m.insert(QStringLiteral("Float"), QVariant::fromValue(1.5f));
    m.insert(QStringLiteral("OneItem"), QVariantList{QStringLiteral("x")});
    m.insert(QStringLiteral("Other/Time"), QDateTime::fromMSecsSinceEpoch(0));
    // Time is the only key of its group, so the group's heading is missing as well: a section
    // without a value left is not written.
    EXPECT_EQ(QByteArray("[General]\nA=a\n"), writeIniText(m));
}

// ---- Window layouts ------------------------------------------------------------------------------

// What the toolkit (5.15) saves of the main window's form: four tool bars in one top line.
QByteArray mainWindowState()
{
    return QByteArray::fromHex("000000ff00000000fd00000000000000000000000000000004000000040000000800000008fc00000001"
                               "00000002000000040000001c0074006f006f006c00420061007200500072006f006a0065006300740100"
                               "000000ffffffff0000000000000000000000160074006f006f006c004200610072004400610074006101"
                               "00000000ffffffff0000000000000000000000160074006f006f006c00420061007200480065006c0070"
                               "0100000000ffffffff0000000000000000000000160074006f006f006c00420061007200560069006500"
                               "770100000000ffffffff0000000000000000");
}

// The start of a layout up to its tool-bar lines: marker, version 0, no dock widgets.
QByteArray layoutHead(quint32 lines)
{
    QByteArray b = QByteArray::fromHex("000000ff00000000fd00000000") + QByteArray(24, '\0') + QByteArray("\xfc", 1);
    // Appends the count with its high byte first, as QDataStream writes integers: layoutHead(1)
    // ends in 00 00 00 01. The narrowing to char keeps the low eight bits of each shifted value.
    for (int shift = 24; shift >= 0; shift -= 8)
        b += char(lines >> shift);
    return b;
}

// A line of one tool bar in the top area: no name, shown, position and size 0; the packed
// floating rectangle follows.
const char kOneBar[] = "0000000000000001ffffffff010000000000000000";

// Refusal has to come from the bytes alone: windowStateReadable() gets no window, so a state can
// be judged before it is handed to one.
TEST(WindowLayout, TakesTheToolkitsOwnLayoutsOnly)
{
    const QByteArray own = mainWindowState();
    struct Row {
        const char* name;
        QByteArray state;
        bool readable;
    };
    // Several rows change the good state in one place, so a wrong answer points to one cause. The
    // row with the dock widget keeps bytes 0 to 8, replaces 9 to 12 and goes on at 13, so the
    // length stays the same. The rows with huge counts or lengths end right after that number, so
    // the bytes that it announces are not there.
    const Row rows[] = {
        {"the window's own", own, true},
        {"no tool bars", layoutHead(0), true},
        {"empty", QByteArray(), false},
        {"cut", own.left(own.size() - 1), false},
        {"bytes after it", own + 'x', false},
        {"another version", QByteArray::fromHex("000000ff00000001") + own.mid(8), false},
        {"a dock widget", own.left(9) + QByteArray::fromHex("00000001") + own.mid(13), false},
        // Counts the toolkit would go on reading for minutes.
        {"2^31 - 1 tool-bar lines", layoutHead(0x7fffffff), false},
        {"half a billion tool bars in a line", layoutHead(1) + QByteArray::fromHex("00000002222e6e73"), false},
        {"a name longer than the bytes", layoutHead(1) + QByteArray::fromHex("00000002000000017fffffff"), false},
        {"an odd name length", layoutHead(1) + QByteArray::fromHex("0000000200000001000000030061"), false},
        {"a fifth tool-bar area", layoutHead(1) + QByteArray::fromHex("0000000400000000"), false},
        // One tool bar of no name, floating: at (100, 100), 200 x 40, and far off the screens.
        {"a floating tool bar", layoutHead(1) + QByteArray::fromHex(kOneBar) + QByteArray::fromHex("019100c700288063"),
            true},
        {"a tool bar floating far off",
            layoutHead(1) + QByteArray::fromHex(kOneBar) + QByteArray::fromHex("000000cb00000000"), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.readable, windowStateReadable(r.state)) << r.name;
}

// What the toolkit (5.15) saves of a window's geometry: version 3.0, frame and normal
// rectangle, screen 0, neither maximised nor full screen, screen width, the window's rectangle.
QByteArray geometryBytes(quint16 major, qint32 top, qint32 bottom)
{
    // The length depends on the version. Magic, version, two rectangles and six more bytes make 4
    // + 4 + 32 + 6 = 46 for version 1, the width makes 50 for version 2 and the third rectangle 66
    // for version 3. A reader that requires the exact end must therefore know which fields each
    // version has.
    QByteArray b = QByteArray::fromHex("01d9d0cb");
    b += char(major >> 8);
    b += char(major);
    b += QByteArray(2, '\0');
    // Used for every rectangle of the geometry: left 100, right 1290, and the caller's top and
    // bottom. A bad top or bottom is thus in all of them, and the rows need not tell which one is
    // refused.
    const auto rect = [&] {
        QByteArray r;
        for (qint32 v : {qint32(100), top, qint32(1290), bottom})
            for (int shift = 24; shift >= 0; shift -= 8)
                r += char(quint32(v) >> shift);
        return r;
    };
    b += rect() + rect() + QByteArray(4 + 1 + 1, '\0');
    // Each version keeps the fields of the one before and appends its own. A call with 4 gives the
    // same bytes as version 3 but for the number, so that row can be refused for its version
    // alone.
    if (major >= 2)
        b += QByteArray::fromHex("00000780");
    if (major >= 3)
        b += rect();
    return b;
}

TEST(WindowLayout, TakesGeometriesOfWindowsThatFitTheScreens)
{
    struct Row {
        const char* name;
        QByteArray geometry;
        bool readable;
    };
    // In the overflow row the top is 0x80000089, which is -2147483511 as a signed number. The
    // height, bottom - top + 1, is 907 + 2147483511 + 1 = 2147484419, above the largest 32-bit
    // value of 2147483647. A check that computes the height in 32 bits could take the wrapped
    // result for a small one.
    const Row rows[] = {
        {"version 3", geometryBytes(3, 137, 907), true},
        {"version 2", geometryBytes(2, 137, 907), true},
        {"version 1", geometryBytes(1, 137, 907), true},
        {"version 4", geometryBytes(4, 137, 907), false},
        {"version 3 cut", geometryBytes(3, 137, 907).chopped(1), false},
        {"bytes after it", geometryBytes(3, 137, 907) + 'x', false},
        {"wrong magic", QByteArray(1, 'x') + geometryBytes(3, 137, 907).mid(1), false},
        {"empty", QByteArray(), false},
        // The toolkit takes this as valid, and its height overflows.
        {"from top -2^31 to bottom 907", geometryBytes(3, qint32(0x80000089), 907), false},
        {"upside down", geometryBytes(3, 907, 137), false},
        {"taller than any screen", geometryBytes(3, 0, 70000), false},
        // What the toolkit saved of a maximised full-screen window 65536 tall: its frame is
        // 66340 wide. Refused, the window lost its layout at the next start.
        {"frame wider than the window",
            QByteArray::fromHex("01d9d0cb00030000fffffcde000000120000000100010015fffffce000000014ffffffff00010013"
                                "00000000020400000320fffffce000000014ffffffff00010013"),
            true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.readable, windowGeometryReadable(r.geometry)) << r.name;
}

// ---- Preferences ---------------------------------------------------------------------------------

Preferences testDefaults()
{
    // These six values differ from those of a plain Preferences, so a test can tell a default that
    // was passed in from one that the reader made up itself. The other members keep the values of
    // the type.
    Preferences d;
    d.appPos = "main geometry";
    d.appState = "main state";
    d.helpPos = "help geometry";
    d.helpState = "help state";
    d.projectDir = QStringLiteral("/opt/lx");
    d.importDir = QStringLiteral("/opt/lx");
    return d;
}

struct PrefCase {
    const char* name;
    QByteArray text;
    std::function<void(Preferences&)> expect; // changes to the defaults
};

std::ostream& operator<<(std::ostream& os, const PrefCase& c)
{
    return os << c.name;
}

class PreferencesFile : public ::testing::TestWithParam<PrefCase> { };

TEST_P(PreferencesFile, ReadsWhatItCanAndDefaultsTheRest)
{
    Files files;
    const QString path = files.write(GetParam().text);
    Preferences expected = testDefaults();
    // A null function stands for "all defaults". It has to be tested first, as calling an empty
    // std::function throws.
    if (GetParam().expect)
        GetParam().expect(expected);
    // Whole objects are compared, so a case also fails when a key that it does not mention departs
    // from its default.
    EXPECT_EQ(expected, readPreferences(path, testDefaults()));
    EXPECT_EQ(GetParam().text, Files::read(path)) << "reading writes nothing";
}

// Must stand before the table: objects of one source file are initialised in the order of their
// definition, and the cases below build their texts from these two.
const QByteArray kBomb = "@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)";
const QByteArray kListBomb = "@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)";

// Values fail at different stages and all end at the default: refused by the INI reader, decoded
// but of the wrong type, or of the right type but no valid number or truth value. The last two
// cases hold the same bytes c3 bc: after a byte order mark they are one letter, U+00FC, without it
// two Latin-1 characters, U+00C3 and U+00BC.
const PrefCase kPrefCases[] = {
    {"Empty", "", nullptr},
    {"AllKeys",
        "[General]\nVersion=18001\nAppPos=@ByteArray(ap)\nAppState=@ByteArray(as)\nHelpPos=@ByteArray(hp)\n"
        "HelpState=@ByteArray(hs)\nRecentFiles=/a.gpx, /b b.gpx\nLanguage=0\nUpdate=true\nAutoSave=true\n"
        "ProjectDir=/p\nImportDir=/i\nUpdateServer=http://127.0.0.1:1\nUpdateKey=a2V5\n",
        [](Preferences& p) {
            // The version is taken as the file has it and is not raised to the current one on
            // reading.
            p.version = 18001;
            p.appPos = "ap";
            p.appState = "as";
            p.helpPos = "hp";
            p.helpState = "hs";
            p.recentFiles = QStringList{QStringLiteral("/a.gpx"), QStringLiteral("/b b.gpx")};
            p.language = 0;
            p.update = true;
            p.autoSave = true;
            p.projectDir = QStringLiteral("/p");
            p.importDir = QStringLiteral("/i");
            p.updateServer = QStringLiteral("http://127.0.0.1:1");
            p.updateKey = QStringLiteral("a2V5");
        }},
    {"BombsInEveryKey",
        "[General]\nVersion=" + kBomb + "\nAppPos=" + kListBomb + "\nAppState=" + kBomb + "\nHelpPos=" + kListBomb
            + "\nHelpState=" + kBomb + "\nRecentFiles=" + kBomb + "\nLanguage=" + kListBomb + "\nUpdate=" + kBomb
            + "\nAutoSave=" + kListBomb + "\nProjectDir=" + kBomb + "\nImportDir=" + kListBomb
            + "\nUpdateServer=" + kBomb + "\nUpdateKey=" + kListBomb + "\n",
        nullptr},
    {"BombsBesideGoodKeys",
        "[General]\nRecentFiles=" + kBomb + "\nLanguage=0\nAppPos=" + kListBomb + "\nProjectDir=/p\n[Other]\nX=" + kBomb
            + "\n",
        [](Preferences& p) {
            // Good keys before, between and after refused ones keep their values; one damaged
            // value does not cost the user the rest of the file.
            p.language = 0;
            p.projectDir = QStringLiteral("/p");
        }},
    {"WrongTypes",
        "[General]\nVersion=x\nAppPos=not bytes\nAppState=3\nHelpPos=@Invalid()\nHelpState=a, b\n"
        "RecentFiles=@ByteArray(/a.gpx)\nLanguage=German\nUpdate=perhaps\nAutoSave=@ByteArray(true)\n"
        "ProjectDir=@ByteArray(/x)\nImportDir=a, b\nUpdateServer=@Invalid()\nUpdateKey=@ByteArray(k)\n",
        nullptr},
    {"Undecodable",
        "[General]\nImportDir=@ByteArray(\\xzz)\nLanguage=99999999999999999999\nUpdate=maybe\nAutoSave=\n"
        "ProjectDir=\"\xff\xfe\\x\n",
        // The open quote takes the line break; "\x" without digits stands for nothing.
        [](Preferences& p) { p.projectDir = QStringLiteral("\u00FF\u00FE\n"); }},
    {"HandWritten", "Language = 2 \nUpdate=1\nAutoSave= FALSE\nRecentFiles=/only.gpx\n",
        [](Preferences& p) {
            // The text has no section heading, blanks around the equals signs and numbers or
            // capitals as truth values. The single path arrives as a string and must become a list
            // of one. AutoSave is not listed here, as the FALSE that was read equals the default.
            p.language = 2;
            p.update = true;
            p.recentFiles = QStringList{QStringLiteral("/only.gpx")};
        }},
    {"EmptyRecentList", "RecentFiles=@Invalid()\n", [](Preferences& p) { p.recentFiles.clear(); }},
    {"TwentyRecent",
        "RecentFiles=/0, /1, /2, /3, /4, /5, /6, /7, /8, /9, /10, /11, /12, /13, /14, /15, /16, /17, /18, /19\n",
        [](Preferences& p) {
            // A longer list is cut, not refused: the first PREFERENCES_MAX_RECENT paths stay, in
            // the order of the file.
            for (int k = 0; k < PREFERENCES_MAX_RECENT; ++k)
                p.recentFiles << QStringLiteral("/%1").arg(k);
        }},
    {"NonLatin1Paths",
        "ProjectDir=/home/j\\xfcrgen/\\x41f\\x440\\x43e\\x435\\x43a\\x442\n"
        "RecentFiles=/\\x540d.gpx, /\\xd83d\\xde00.gpx\n",
        [](Preferences& p) {
            p.projectDir = QStringLiteral("/home/j\u00FCrgen/\u041F\u0440\u043E\u0435\u043A\u0442");
            // The escapes \xd83d and \xde00 are two halves of one character: (0x3d << 10) + 0x200
            // + 0x10000 = 0x1f600. The reader must keep both units side by side for the path to be
            // right.
            p.recentFiles = QStringList{QStringLiteral("/\u540D.gpx"), QStringLiteral("/\U0001F600.gpx")};
        }},
    {"Utf8AfterByteOrderMark", "\xef\xbb\xbf[General]\nProjectDir=/j\xc3\xbcrgen\n",
        [](Preferences& p) { p.projectDir = QStringLiteral("/j\u00FCrgen"); }},
    {"Utf8WithoutByteOrderMark", "ProjectDir=/j\xc3\xbcrgen\n",
        [](Preferences& p) { p.projectDir = QStringLiteral("/j\u00C3\u00BCrgen"); }},
};

INSTANTIATE_TEST_SUITE_P(Files, PreferencesFile, ::testing::ValuesIn(kPrefCases),
    [](const ::testing::TestParamInfo<PrefCase>& info) { return std::string(info.param.name); });

Preferences unusualPreferences()
{
    Preferences p;
    p.version = PREFERENCES_VERSION;
    p.appPos = allBytes();
    // The length is given because the bytes start with a zero; without it the array would be
    // empty.
    p.appState = QByteArray("\0\0\0\xff", 4);
    p.helpPos = QByteArray();
    // These bytes look like the start of a refused form. They are harmless only as long as they
    // stand inside @ByteArray( ) and the reader looks at the outer form first.
    p.helpState = QByteArray("@Variant(");
    p.recentFiles = QStringList{QStringLiteral("/home/j\u00FCrgen/\u041F\u0440\u043E\u0435\u043A\u0442/a, b.gpx"),
        QStringLiteral("@Variant(x).gpx"), QStringLiteral(" /lead.gpx"), QStringLiteral("/q\"uote;.gpx")};
    p.language = 0;
    p.update = true;
    p.autoSave = false;
    p.projectDir = QStringLiteral("/\u540D/\U0001F600");
    // A text that starts with "@" gets one more in the file, and the reader takes one away. With
    // two at the start already, removing both or adding none would show.
    p.importDir = QStringLiteral("@@/media");
    p.updateServer = QStringLiteral("http://127.0.0.1:8080");
    p.updateKey = QStringLiteral("a2V5+/==");
    return p;
}

TEST(Preferences, RoundTripReadableByTheToolkitToo)
{
    Files files;
    const QString path = files.path();
    const Preferences p = unusualPreferences();
    ASSERT_TRUE(writePreferences(path, p));
    // Many values differ from testDefaults(), so a key that was not written or not understood
    // comes back as a default and breaks the equality.
    EXPECT_EQ(p, readPreferences(path, testDefaults()));

    // An earlier build, reading with the toolkit's own INI code, gets the same values.
    const QByteArray text = Files::read(path);
    const QSettings::SettingsMap toolkit = toolkitRead(files.write(text));
    EXPECT_EQ(QVariant(p.appPos), toolkit.value(QStringLiteral("AppPos")));
    EXPECT_EQ(QVariant(p.recentFiles), toolkit.value(QStringLiteral("RecentFiles")));
    EXPECT_EQ(QVariant(p.projectDir), toolkit.value(QStringLiteral("ProjectDir")));
    EXPECT_EQ(QVariant(p.importDir), toolkit.value(QStringLiteral("ImportDir")));
    EXPECT_TRUE(sameMaps(readIniText(text), toolkit));
}

TEST(Preferences, WritingCleansADamagedFileAndKeepsItsOtherKeys)
{
    Files files;
    const QString path = files.write(
        "[General]\nRecentFiles=" + kBomb + "\nMine=1\nAppPos=" + kListBomb + "\n[Other]\nX=" + kBomb + "\nY=a, b\n");
    // None of the three damaged values is replaced by hand: the reader drops them, and writing
    // then puts the two that are preferences back with good values and leaves out the foreign
    // Other/X.
    Preferences p = testDefaults();
    p.recentFiles = QStringList{QStringLiteral("/a.gpx")};
    ASSERT_TRUE(writePreferences(path, p));

    const QByteArray text = Files::read(path);
    // Looks at the raw text because a build that reads with the toolkit's own code would decode
    // whatever is left there, even a value that our reader skips.
    EXPECT_FALSE(text.contains("@Variant")) << text.constData();
    int refused = -1;
    const QSettings::SettingsMap m = readIniText(text, &refused);
    EXPECT_EQ(0, refused);
    EXPECT_EQ(QVariant(QStringLiteral("1")), m.value(QStringLiteral("Mine")));
    EXPECT_EQ(QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}), m.value(QStringLiteral("Other/Y")));
    EXPECT_FALSE(m.contains(QStringLiteral("Other/X")));
    // Read with the defaults of the type, not with testDefaults(), so that equality proves that
    // the values came from the file.
    EXPECT_EQ(p, readPreferences(path, Preferences()));
}

TEST(Preferences, AFileAboveTheLimitIsKeptAsideAndReplacedOnWriting)
{
    Files files;
    QByteArray text = "[General]\nLanguage=0\nAutoSave=true\nRecentFiles=/a.gpx\nProjectDir=/mine\n";
    // The padding alone has the size of the limit, so the file is above it whatever the lines
    // before hold. Those lines are good settings, which shows below that an oversized file is not
    // read in part.
    text += "Pad=" + QByteArray(int(MAX_SETTINGS_FILE_SIZE), 'x') + '\n';
    const QString path = files.write(text);
    const QString aside = path + QStringLiteral(".unreadable");
    ASSERT_EQ(aside, unreadablePreferencesFile(path));
    const QByteArray older = Files::read(files.write("an older file kept aside"));
    // Puts an older file where the new one has to go, so that setting aside must replace it.
    // QFile::rename() does not overwrite, and a plain rename in the writer would fail here.
    ASSERT_TRUE(QFile::rename(files.write(older), aside));

    QString notice;
    EXPECT_EQ(testDefaults(), readPreferences(path, testDefaults(), &notice));
    EXPECT_TRUE(notice.contains(path)) << qPrintable(notice);
    EXPECT_EQ(text, Files::read(path)) << "reading writes nothing";

    const Preferences p = unusualPreferences();
    notice.clear();
    // Succeeds although the old file could not be read, and the notice is how the caller learns
    // where that file went.
    EXPECT_TRUE(writePreferences(path, p, &notice));
    EXPECT_TRUE(notice.contains(aside)) << qPrintable(notice);
    EXPECT_EQ(text, Files::read(aside)) << "the user's settings are kept, replacing the older file aside";
    // The new file is built from the preferences alone; had the padding been carried over, it
    // would be above the limit again.
    EXPECT_LT(QFileInfo(path).size(), 4096);
    EXPECT_EQ(p, readPreferences(path, testDefaults()));

    // A file that was read is replaced without anything kept aside.
    ASSERT_TRUE(QFile::remove(aside));
    notice.clear();
    EXPECT_TRUE(writePreferences(path, testDefaults(), &notice));
    EXPECT_TRUE(notice.isEmpty()) << qPrintable(notice);
    EXPECT_FALSE(QFileInfo::exists(aside));
}

// What is at the settings path when it is not a regular file: never read, never replaced.
TEST(Preferences, NonRegularFilesAreNeitherReadNorReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> make;
    };
    const Case cases[] = {
        {"fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
        {"link to a device",
            [&](const QString& p) {
                // A node of our own as root: a mistake must not replace the real /dev/null.
                const QString device = dir.filePath(QStringLiteral("null-device"));
                // An ordinary user may link to the real device, as he could not replace it. Root
                // without a node of its own gets an empty target, and the case then fails as not
                // made instead of risking the system's device.
                const QString target = hostile::makeNullDevice(device) ? device
                    : ::geteuid() != 0                                 ? QStringLiteral("/dev/null")
                                                                       : QString();
                return !target.isEmpty() && QFile::link(target, p);
            }},
        {"directory", [](const QString& p) { return QDir().mkdir(p); }},
        {"link to nothing", [&](const QString& p) { return QFile::link(dir.filePath(QStringLiteral("gone")), p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        // A case that cannot be set up counts as a failure and is not skipped in silence, and the
        // loop goes on so that the others still run.
        if (!c.make(path)) {
            ADD_FAILURE() << "cannot make the " << c.name << " at " << qPrintable(path);
            continue;
        }
        // System entries are included because pipes, devices and broken links are not listed
        // without them, and hidden ones so that a temporary file left by a refused write is
        // noticed. Entries of earlier cases stay in the directory and are in both lists.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        struct stat was { };
        // lstat() looks at the link itself, so that a link replaced by a regular file is noticed;
        // stat() would follow it and fail for the link to nothing.
        ASSERT_EQ(0, ::lstat(QFile::encodeName(path).constData(), &was));

        // A read or write that waited on the pipe would never return: the watchdog then ends
        // the test with a message. (Counting writers that found a reader would also count the
        // instant of the non-blocking open itself.)
        const Watchdog guard(60, "reading or writing the settings at a special file");
        QString notice;
        EXPECT_EQ(testDefaults(), readPreferences(path, testDefaults(), &notice));
        if (QByteArray(c.name) != "link to nothing") { // like a missing file on reading
            EXPECT_TRUE(notice.contains(path)) << qPrintable(notice);
        }
        notice.clear();
        EXPECT_FALSE(writePreferences(path, unusualPreferences(), &notice));
        EXPECT_TRUE(notice.contains(path)) << qPrintable(notice);

        struct stat is { };
        ASSERT_EQ(0, ::lstat(QFile::encodeName(path).constData(), &is));
        EXPECT_EQ(was.st_mode, is.st_mode);
        // A file written beside this one and renamed over it could have the same mode but would
        // have another inode.
        EXPECT_EQ(was.st_ino, is.st_ino);
        struct stat target { };
        // For a link the target is checked too, as writing through it would leave the link
        // unchanged. For the link to nothing stat() fails, and there is no target to check.
        if (S_ISLNK(is.st_mode) && ::stat(QFile::encodeName(path).constData(), &target) == 0) {
            EXPECT_TRUE(S_ISCHR(target.st_mode)) << "the device behind the link was replaced";
        }
        EXPECT_EQ(before, QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden));
    }
}

TEST(Preferences, ALinkToARegularFileIsReadButNotWrittenThrough)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("dotfiles/lumentrax.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(real).path()));
    Files files;
    const QByteArray text("[General]\nLanguage=0\nProjectDir=/mine\n");
    ASSERT_TRUE(QFile::copy(files.write(text), real));
    const QString link = dir.filePath(QStringLiteral("Lumentrax.ini"));
    // The link is relative and leads into a subdirectory, as users keep settings among other
    // dotfiles.
    ASSERT_TRUE(QFile::link(QStringLiteral("dotfiles/lumentrax.ini"), link));

    Preferences p = readPreferences(link, testDefaults());
    EXPECT_EQ(0u, p.language);
    EXPECT_EQ(QStringLiteral("/mine"), p.projectDir);
    // Makes the preferences differ from the file, so that a write that did get through would
    // change the text compared at the end.
    p.importDir = QStringLiteral("/imports");
    QString notice;
    EXPECT_FALSE(writePreferences(link, p, &notice));
    EXPECT_TRUE(notice.contains(link) && notice.contains(QLatin1String("is a link"))) << qPrintable(notice);
    // Both ways to go wrong are looked at: the link replaced by a regular file, and the file
    // behind it changed.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(text, Files::read(real));
}

TEST(Preferences, OneTableOfKeysForReaderAndWriter)
{
    // The order is part of the expectation here, since the lists are compared as they are. A new
    // key has to be added at its place in this list as well.
    const QStringList keys = {QStringLiteral("Version"), QStringLiteral("AppPos"), QStringLiteral("AppState"),
        QStringLiteral("HelpPos"), QStringLiteral("HelpState"), QStringLiteral("RecentFiles"),
        QStringLiteral("Language"), QStringLiteral("Update"), QStringLiteral("AutoSave"), QStringLiteral("ProjectDir"),
        QStringLiteral("ImportDir"), QStringLiteral("UpdateServer"), QStringLiteral("UpdateKey"),
        QStringLiteral("Limits")};
    EXPECT_EQ(keys, preferenceKeys());

    const Preferences d;
    EXPECT_EQ(PREFERENCES_VERSION, d.version);
    EXPECT_EQ(LANGUAGE_GERMAN, d.language);
    EXPECT_FALSE(d.update);
    EXPECT_FALSE(d.autoSave);
    EXPECT_TRUE(d.recentFiles.isEmpty());
    EXPECT_EQ(QStringLiteral("http://update.ostvald.invalid"), d.updateServer);
    EXPECT_TRUE(d.updateKey.isEmpty());

    // Every key is written, with the type the reader takes back.
    Files files;
    const QString path = files.path();
    const Preferences p = unusualPreferences();
    ASSERT_TRUE(writePreferences(path, p));
    // The map gives its keys sorted while the table has an order of its own, so both lists are
    // sorted before they are compared. Limits has to appear too, although unusualPreferences()
    // sets nothing for it.
    QStringList written = readIniText(Files::read(path)).keys();
    QStringList sorted = keys;
    sorted.sort();
    written.sort();
    EXPECT_EQ(sorted, written);
    EXPECT_EQ(p, readPreferences(path, Preferences()));
}

TEST(Preferences, FileThatCannotBeWritten)
{
    Files files;
    // A regular file in the place of the directory stops root as well, which missing permissions
    // would not, so the test gives the same result for each user.
    const QString blocker = files.write("a file where the directory should be");
    EXPECT_FALSE(writePreferences(blocker + QStringLiteral("/Lumentrax.ini"), testDefaults()));
}

TEST(Preferences, UserFileIsWhereTheIniFormatLives)
{
    QTemporaryDir dir;
    // This setting holds for the whole process and outlasts the test. The other tests here give
    // their paths explicitly and so do not depend on it.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(dir.path() + QStringLiteral("/Ostvald GmbH/Lumentrax.ini"), userPreferencesFile());
    EXPECT_EQ(testDefaults(), readPreferences(userPreferencesFile(), testDefaults()));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Ostvald GmbH"))) << "reading creates nothing";

    // Naming the file opens nothing, so a pipe there does not stop the start.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Ostvald GmbH")));
    const QString ini = dir.path() + QStringLiteral("/Ostvald GmbH/Lumentrax.ini");
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(ini).constData(), 0644));
    {
        // Opening a pipe for reading waits for a writer that does not come here. The watchdog
        // turns such a wait into a message, and the block limits it to this one call.
        const Watchdog guard(60, "naming the settings file");
        EXPECT_EQ(ini, userPreferencesFile());
    }
    ASSERT_TRUE(QFile::remove(ini));

    // Writing makes the directory.
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/Ostvald GmbH")).removeRecursively());
    EXPECT_TRUE(writePreferences(userPreferencesFile(), testDefaults()));
    // The values written are testDefaults(), so the reader is given other defaults; with the same
    // ones, a file that was not written would pass as well.
    EXPECT_EQ(testDefaults(), readPreferences(ini, Preferences()));
}

} // namespace
