// How the readers take their files: regular files only (a FIFO neither opens nor blocks),
// marked text converted to Latin-1, lines with their terminators cut, fields split.

#include "import/TextInput.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace lximport;

namespace {

// Copies by length, so zero bytes inside a span survive, and the result no longer depends on the
// memory the span points to.
QByteArray bytesOf(TextSpan s)
{
    return QByteArray(s.text, int(s.length));
}

// Reads until the first empty span. A blank line does not end the loop, because it still carries
// its newline. An empty span means the end of the text, a refused text or a read error alike, so
// callers that care must ask the reader afterwards.
QList<QByteArray> allLines(LineReader& reader)
{
    QList<QByteArray> lines;
    for (TextSpan line = reader.next(); !line.empty(); line = reader.next())
        lines << bytesOf(line);
    return lines;
}

// UTF-16 code units with a byte order mark in front.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // Goes by code unit and not by character: a surrogate pair is written as two units, each in
    // the chosen byte order.
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// The UTF-8 byte order mark. Its three bytes count in a device's size but not in the converted
// text.
const QByteArray kBom8("\xEF\xBB\xBF");

} // namespace

TEST(TextLines, FromMemoryAndFromADeviceAlike)
{
    // Covers the four ways a line can end: a bare newline, CR LF, a blank line, and the end of the
    // text without a newline.
    QByteArray text("a;b\nsecond\r\n\nlast");
    const QList<QByteArray> expected{"a;b\n", "second\r\n", "\n", "last"};
    LineReader memory(text.constData(), text.size());
    EXPECT_EQ(expected, allLines(memory));
    // The buffer works on the array itself and makes no copy, so the array must outlive it and
    // cannot be const.
    QBuffer dev(&text);
    dev.open(QIODevice::ReadOnly);
    LineReader device(dev);
    EXPECT_TRUE(device.good());
    EXPECT_EQ(expected, allLines(device));

    // The cut removes a newline if there is one, and then cut - 1 more bytes whatever they are. So
    // "last" with cut 2 loses its "t", and "\n" with cut 2 stops at the empty line.
    const struct {
        const char* line;
        int cut;
        const char* rest;
    } cuts[] = {
        {"a;b\n", 1, "a;b"},
        {"second\r\n", 2, "second"},
        {"last", 1, "last"}, // no newline to lose
        {"last", 2, "las"},
        {"\n", 2, ""},
    };
    for (const auto& c : cuts)
        EXPECT_EQ(QByteArray(c.rest), bytesOf(cutLine(TextSpan{c.line, qsizetype(qstrlen(c.line))}, c.cut))) << c.line;
}

TEST(TextLines, AnOverlongLineFromADeviceIsCutAndItsRestDropped)
{
    // The second tail ends the data inside the overlong line, with no newline to look for.
    for (const char* tail : {"\nnext\n", ""}) {
        // More than three times the limit, so skipping the rest takes more than one further
        // stretch of that length.
        QByteArray text = QByteArray(3 * int(TEXT_LINE_MAX) + 5, 'x') + tail;
        QBuffer dev(&text);
        dev.open(QIODevice::ReadOnly);
        LineReader reader(dev);
        EXPECT_EQ(TEXT_LINE_MAX, reader.next().length);
        // The next read must start behind the overlong line's newline. If the rest came back as a
        // line of its own, this would be a run of "x".
        const QByteArray next = bytesOf(reader.next());
        EXPECT_EQ(QByteArray(*tail ? "next\n" : ""), next);
        EXPECT_TRUE(reader.next().empty());
    }
}

TEST(TextFields, SplitAtEverySeparatorAndNowhereWithout)
{
    const struct {
        QByteArray line;
        char separator;
        int maxFields;
        // The value the call returns, which can exceed the number of stored fields. Four
        // separators make five fields; with room for three the result is 4, which tells the caller
        // that there were too many.
        int count;
        QList<QByteArray> fields; // the stored ones
    } cases[] = {
        {";a;;b;", ';', 5, 5, {"", "a", "", "b", ""}},
        {";a;;b;", ';', 3, 4, {"", "a", ""}}, // more than three: three stored, 4 returned
        {"a;b", ',', 3, 1, {"a;b"}},
        {"", ';', 3, 1, {""}},
        // A header without ';' or ',' has no separator: a zero byte does not split.
        {QByteArray("a\0b;c", 5), NO_SEPARATOR, 3, 1, {QByteArray("a\0b;c", 5)}},
    };
    for (const auto& c : cases) {
        // Larger than the largest maxFields in the table, which is 5.
        TextSpan f[8];
        EXPECT_EQ(c.count, splitFields(TextSpan{c.line.constData(), c.line.size()}, c.separator, f, c.maxFields))
            << c.line.constData();
        // Looks at the stored fields alone; slots behind them are not checked.
        for (int i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(c.fields[i], bytesOf(f[i])) << c.line.constData() << " field " << i;
    }
}

TEST(MarkedText, ConvertedToLatin1OrRefused)
{
    // A degree sign stays (Latin-1), the euro sign and an emoji (a surrogate pair) become '?'.
    const QString text = QString::fromUtf8("T \xC2\xB0"
                                           "C \xE2\x82\xAC \xF0\x9F\x98\x80\n");
    // The literal is split after \xB0 because "C" is a hex digit and would be read as part of the
    // escape. The emoji gives a single "?", although it is two units in UTF-16.
    const QByteArray latin1("T \xB0"
                            "C ? ?\n");
    const struct {
        const char* what;
        // Values with a zero byte inside are built with an explicit length, because a plain
        // literal would end at that byte.
        QByteArray bytes;
        bool ok;
        QByteArray result;
        // Tells the conversion that the bytes were cut at a size limit. "ab" in UTF-16 with its
        // mark plus one stray byte makes 7 bytes: refused as it stands, but converted to "ab" when
        // this is set.
        bool cutShort = false;
    } cases[] = {
        {"no mark: bytes kept", "a\xFF\xC3\n", true, "a\xFF\xC3\n"},
        {"a lone 0xFF is no mark", "\xFF", true, "\xFF"},
        {"UTF-8", kBom8 + text.toUtf8(), true, latin1},
        {"UTF-16 LE", utf16(text, false), true, latin1},
        {"UTF-16 BE", utf16(text, true), true, latin1},
        {"only the mark", "\xFF\xFE", true, ""},
        {"UTF-16 odd byte count", utf16(QStringLiteral("ab"), false) + 'c', false, ""},
        {"UTF-16 high surrogate at the end", utf16(QStringLiteral("a"), false) + "\x3D\xD8", false, ""},
        {"UTF-16 high surrogate before a letter",
            utf16(QStringLiteral("a"), false)
                + QByteArray("\x3D\xD8"
                             "b\0",
                    4),
            false, ""},
        {"UTF-16 lone low surrogate", utf16(QStringLiteral("a"), true) + QByteArray("\xDE\x00", 2), false, ""},
        {"UTF-8 overlong", kBom8 + "\xC0\x80", false, ""},
        {"UTF-8 sequence cut at the end", kBom8 + "a\xE2\x82", false, ""},
        {"UTF-8 surrogate", kBom8 + "\xED\xA0\x80", false, ""},
        {"UTF-8 stray continuation", kBom8 + "\x80", false, ""},
        {"UTF-8 beyond U+10FFFF", kBom8 + "\xF4\x90\x80\x80", false, ""},
        // Cut at an arbitrary byte by the size limit: the broken last character goes.
        {"cut: UTF-16 odd byte count", utf16(QStringLiteral("ab"), false) + 'c', true, "ab", true},
        {"cut: UTF-16 high surrogate", utf16(QStringLiteral("a"), false) + "\x3D\xD8", true, "a", true},
        {"cut: UTF-8 sequence", kBom8 + "a\xE2\x82", true, "a", true},
    };
    for (const auto& c : cases) {
        // The conversion replaces the bytes in place, so it works on a copy.
        QByteArray bytes = c.bytes;
        EXPECT_EQ(c.ok, convertMarkedText(bytes, c.cutShort)) << c.what;
        // After a refusal the content of the array is left open, so the result is compared on
        // success alone.
        if (c.ok) {
            EXPECT_EQ(c.result, bytes) << c.what;
        }
    }
}

TEST(MarkedText, ADeviceReaderConvertsOrHasNoLines)
{
    QByteArray text = utf16(QStringLiteral("one\r\ntwo\n"), false);
    QBuffer dev(&text);
    dev.open(QIODevice::ReadOnly);
    LineReader reader(dev);
    // good() is asked before the first line is fetched: whether the text converts is settled when
    // the reader is built.
    EXPECT_TRUE(reader.good());
    EXPECT_EQ((QList<QByteArray>{"one\r\n", "two\n"}), allLines(reader));

    // Mark, four units and one stray byte make 11 bytes, an odd count that UTF-16 cannot have.
    QByteArray broken = utf16(QStringLiteral("one\n"), true) + 'x';
    QBuffer brokenDev(&broken);
    brokenDev.open(QIODevice::ReadOnly);
    LineReader refused(brokenDev);
    EXPECT_FALSE(refused.good());
    // A refused text yields no lines at all, not its raw bytes.
    EXPECT_TRUE(refused.next().empty());
}

TEST(RegularFiles, OnlyRegularFilesOpenAndNothingWaits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("rec.csv"));
    {
        // The inner block closes the file, so its content is written out before it is opened for
        // reading.
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("content\n");
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
    const QString linkToRegular = dir.filePath(QStringLiteral("link.csv"));
    const QString linkToFifo = dir.filePath(QStringLiteral("fifolink.csv"));
    // The links show that the target decides: one to a regular file opens, one to a FIFO is
    // refused.
    ASSERT_EQ(0, symlink(QFile::encodeName(regular).constData(), QFile::encodeName(linkToRegular).constData()));
    ASSERT_EQ(0, symlink(QFile::encodeName(fifo).constData(), QFile::encodeName(linkToFifo).constData()));

    // A plain open of the FIFO would wait for a writer for ever.
    Watchdog watchdog(30, "openRegularFile on a FIFO");
    for (const QString& path : {regular, linkToRegular}) {
        QFile file;
        ASSERT_TRUE(openRegularFile(file, path)) << qPrintable(path);
        // Seven letters and the newline.
        EXPECT_EQ(8, file.size());
        EXPECT_EQ(QByteArray("content\n"), file.readAll());
    }
    const QString unreadable[] = {fifo, linkToFifo, dir.path(), dir.filePath(QStringLiteral("missing.csv")), QString()};
    for (const QString& path : unreadable) {
        QFile file;
        EXPECT_FALSE(openRegularFile(file, path)) << qPrintable(path);
        // A refusal must also leave the QFile closed, not just return false.
        EXPECT_FALSE(file.isOpen()) << qPrintable(path);
    }
}

// A read error in the middle of a text is no end of it: the reader says so, whether it reads
// line by line or whole.
TEST(ReadErrors, AReadErrorIsNoEndOfTheText)
{
    QByteArray text;
    for (int k = 0; k < 20000; ++k)
        text += "24.02.2023 10:00:00;21.50;45\n"; // 580 kB: more than one piece of the line reader
    const struct {
        const char* what;
        QByteArray bytes;
        // The number of bytes the device hands out before its reads fail. A value equal to the
        // size lets the text be read to its end, so the marked text needs the mark's 3 bytes on
        // top.
        qint64 failAt;
        bool failed;
    } cases[] = {
        {"plain text, error after 100 kB", text, 100000, true},
        {"plain text, error in the first line", text, 5, true},
        {"plain text read to its end", text, text.size(), false},
        {"marked text, error after 100 kB", kBom8 + text, 100000, true},
        {"marked text read to its end", kBom8 + text, text.size() + 3, false},
    };
    for (const auto& c : cases) {
        hostile::ReadErrorDevice device(c.bytes, c.failAt);
        LineReader reader(device);
        const QList<QByteArray> lines = allLines(reader);
        // Asked after the last line, since the empty span that ended allLines does not tell an
        // error from the end.
        EXPECT_EQ(c.failed, reader.failed()) << c.what;
        // A line has 29 bytes. With the error after 100000 bytes, at most 3448 lines are complete
        // (99992 bytes), and one cut short may follow.
        if (!c.failed)
            EXPECT_EQ(20000, lines.size()) << c.what;
        else
            EXPECT_LE(qint64(lines.size() - 1) * 29, c.failAt) << c.what; // the last one cut short

        // A second device, because the line reader has used up the first.
        hostile::ReadErrorDevice whole(c.bytes, c.failAt);
        QByteArray read;
        EXPECT_EQ(c.failed ? TextRead::ReadFailed : TextRead::Ok, readWholeText(whole, &read)) << c.what;
        // A failed read leaves nothing in the output, not the part read so far. For the marked
        // text the size is that of the plain text, as the mark is gone.
        EXPECT_EQ(c.failed ? 0 : text.size(), read.size()) << c.what;
    }

    // The failure names the file's reason.
    hostile::ReadErrorDevice device(text, 10);
    // Larger than the 10 bytes on offer, so the first read comes back short and the error shows at
    // the next one.
    char buffer[20];
    EXPECT_EQ(10, device.read(buffer, sizeof buffer));
    EXPECT_EQ(-1, device.read(buffer, sizeof buffer));
    // The message is the general one for the user; the device's own reason goes into the detail.
    const JobResult r = readFailure(device);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(JobError::ReadFailed, r.error);
    EXPECT_EQ(QStringLiteral("Error reading file!"), r.message);
    EXPECT_EQ(hostile::ReadErrorDevice::reason(), r.detail);
}

// A large text is read in pieces with the detail bar following them; a text over the limit is
// cut after its last complete line, and the user is told.
TEST(ReadErrors, ProgressWhileReadingAndTheCutIsTold)
{
    QByteArray text;
    // Stops at the first whole line that reaches three pieces, so the text is at most 28 bytes
    // longer than that.
    while (text.size() < 3 * TEXT_READ_PIECE)
        text += "24.02.2023 10:00:00;21.50;45\n";
    {
        QBuffer device(&text);
        device.open(QIODevice::ReadOnly);
        ScriptedJobHost host;
        QByteArray read;
        ASSERT_EQ(TextRead::Ok, readWholeText(device, &read, &host));
        EXPECT_EQ(text, read);
        // Four pieces (the last one short), one step each.
        EXPECT_EQ((std::vector<int>{84, 169, 254, 255}), host.detailValues);
        EXPECT_TRUE(host.warnings.isEmpty());
    }
    for (const QByteArray& bytes : {text, kBom8 + text}) {
        // The loop's element is const, while QBuffer needs an array it may change.
        QByteArray copy = bytes;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        ScriptedJobHost host;
        QByteArray read;
        const qint64 limit = qint64(1) << 20;
        // The cut is told as a warning; the read itself still counts as Ok.
        ASSERT_EQ(TextRead::Ok, readWholeText(device, &read, &host, limit));
        EXPECT_LE(read.size(), limit);
        // Less than one line of 29 bytes is lost: 36157 complete lines fit into 1048576 bytes and
        // take 1048553. The three bytes of the mark do not change that count.
        EXPECT_GT(read.size(), limit - 29);
        // The newline at the end proves that the cut fell between two lines.
        EXPECT_TRUE(read.endsWith("10:00:00;21.50;45\n"));
        EXPECT_EQ(QStringList{QStringLiteral(
                      "File is larger than 1 MiB: only the complete lines within its first 1 MiB are read.")},
            host.warnings);
    }
    // A small file: no progress of its own, and nothing to tell.
    QByteArray small("a\nb\n");
    QBuffer device(&small);
    device.open(QIODevice::ReadOnly);
    ScriptedJobHost host;
    QByteArray read;
    // The host is passed here as well, so the empty lists below show that a small text reports
    // nothing, not that there was nobody to report to.
    ASSERT_EQ(TextRead::Ok, readWholeText(device, &read, &host));
    EXPECT_TRUE(host.detailValues.empty());
    EXPECT_TRUE(host.warnings.isEmpty());
}
