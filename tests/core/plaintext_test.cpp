// Texts from files in what the program writes: SVG documents that stay well-formed XML
// whatever the names hold, CSV text cells that no spreadsheet takes as a formula, and terminal
// lines that no name can break or command.

#include "plan/PlainText.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <vector>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Hostile names as the program meets them: data set names are Latin-1 from the file (so any
// byte but zero), file names are whatever the file system holds, decoded as UTF-8.
struct HostileName {
    QByteArray utf8; // the name as the generator would write it
    QString shown;   // what a reader of the repaired document sees
};

QString pictured(char16_t c)
{
    return QString(QChar(c));
}

std::vector<HostileName> hostileNames()
{
    return {
        {"Haus & Garten", QStringLiteral("Haus & Garten")},
        {"<b>bold</b> \"quoted\" 'single'", QStringLiteral("<b>bold</b> \"quoted\" 'single'")},
        {"ESC \x1b]0;title\x07 end",
            QStringLiteral("ESC ") + pictured(0x241B) + QStringLiteral("]0;title") + pictured(0x2407)
                + QStringLiteral(" end")},
        {QByteArray("nul\0one", 7), QStringLiteral("nul") + pictured(0x2400) + QStringLiteral("one")},
        {"\x01\x08\x0b\x0c\x0e\x1f",
            pictured(0x2401) + pictured(0x2408) + pictured(0x240B) + pictured(0x240C) + pictured(0x240E)
                + pictured(0x241F)},
        {"tab\tline\nreturn\r", QStringLiteral("tab\tline\nreturn\n")}, // XML reads CR as a line end
        {"DEL\x7f", QStringLiteral("DEL") + pictured(0x2421)},
        {"C1 \xc2\x85\xc2\x9b \xc2\xa0\xc3\xa4", QStringLiteral("C1 \uFFFD\uFFFD \u00A0\u00E4")},
        {"nonchar \xef\xbf\xbe\xef\xbf\xbf", QStringLiteral("nonchar \uFFFD\uFFFD")},
        {"surrogate \xed\xa0\x80 lone", QStringLiteral("surrogate \uFFFD lone")},
        {"bytes \xff\xfe \xc0\x80 cut \xe2\x82", QStringLiteral("bytes \uFFFD\uFFFD \uFFFD cut \uFFFD")},
        {"astral \xf0\x9f\x8c\xa1", QStringLiteral("astral \U0001F321")},
    };
}

// What the toolkit's generator does to the text of a painted string: markup escaped.
QByteArray escaped(QByteArray bytes)
{
    return bytes.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// An SVG document as the toolkit's generator writes one: the title as it is given (in UTF-8),
// a painted string escaped.
QByteArray generatedSvg(const QByteArray& name)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n<title>")
        + g_svgTitleText(QString::fromUtf8(name)).toUtf8() + "</title>\n<text x=\"1\" y=\"2\">" + escaped(name)
        + "</text>\n</svg>\n";
}

struct Parsed {
    bool wellFormed = false;
    QString error;
    QString title;
    QString text;
};

Parsed parse(const QByteArray& document)
{
    Parsed p;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            p.title = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            p.text = xml.readElementText();
    }
    p.wellFormed = !xml.hasError();
    p.error = xml.errorString();
    return p;
}

// xmllint --noout where it is installed (tools/debian-packages.txt has it); empty when the
// document passes, else what it says.
QString xmllintComplaint(const QByteArray& document, bool* ran)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    *ran = !tool.isEmpty();
    if (tool.isEmpty())
        return QString();
    QProcess p;
    p.start(tool, {QStringLiteral("--noout"), QStringLiteral("-")});
    p.write(document);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmllint did not end");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardError());
}

} // namespace

TEST(SvgText, EveryNameGivesAWellFormedDocumentThatShowsIt)
{
    bool linted = false;
    for (const HostileName& name : hostileNames()) {
        const QByteArray document = g_xmlCharacters(generatedSvg(name.utf8));
        const Parsed p = parse(document);
        EXPECT_TRUE(p.wellFormed) << name.utf8.toHex().constData() << ": " << qPrintable(p.error);
        EXPECT_EQ(name.shown, p.text) << name.utf8.toHex().constData();
        // The title came through the toolkit's string, where a broken sequence is already one
        // replacement character; for the others it reads as the text does.
        if (QString::fromUtf8(name.utf8).toUtf8() == name.utf8) {
            EXPECT_EQ(name.shown, p.title) << name.utf8.toHex().constData();
        }
        bool ran = false;
        const QString complaint = xmllintComplaint(document, &ran);
        linted = linted || ran;
        EXPECT_TRUE(complaint.isEmpty()) << name.utf8.toHex().constData() << ": " << qPrintable(complaint);
    }
    if (!linted)
        std::cout << "xmllint is not installed: checked with QXmlStreamReader alone\n";

    // Without the repair, the title alone breaks the document, and so does a control.
    EXPECT_FALSE(parse("<svg><title>Haus & Garten</title></svg>").wellFormed);
    EXPECT_FALSE(parse(generatedSvg("a\x1b")).wellFormed);
}

TEST(SvgText, ADocumentWithNothingToRepairStaysAsItIs)
{
    const QByteArray document = generatedSvg("Temp Au\xc3\x9f"
                                             "en [\xc2\xb0"
                                             "C]\t\r\n");
    const QByteArray repaired = g_xmlCharacters(document);
    EXPECT_EQ(document, repaired);
    EXPECT_EQ(document.constData(), repaired.constData()); // not even copied
    EXPECT_EQ(QByteArray(), g_xmlCharacters(QByteArray()));
}

TEST(CsvText, CellsThatWouldBeFormulas)
{
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=cmd|'/C calc'!A0", "'=cmd|'/C calc'!A0"},
        {"+1", "'+1"},
        {"-10 m", "'-10 m"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rReturn", "'\rReturn"},
        {"Temp = 5", "Temp = 5"},
        {" =x", " =x"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.cell), g_csvTextCell(QString::fromLatin1(c.text))) << c.text;
}

TEST(TerminalText, ControlCharactersAsEscapes)
{
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"plain \u00e4\u20ac\\n", u"plain \u00e4\u20ac\\n"},
        {u"line\nbreak\r\n", u"line\\nbreak\\r\\n"},
        {u"\x1b]0;title\x07", u"\\x1b]0;title\\x07"},
        {u"\x01\x1f\t", u"\\x01\\x1f\\t"},
        {u"\x7f\u0080\u0085\u009b\u009f\u00a0", u"\\x7f\\x80\\x85\\x9b\\x9f\u00a0"},
    };
    for (const auto& c : cases) {
        const QString shown = g_terminalText(QString::fromUtf16(c.text));
        EXPECT_EQ(QString::fromUtf16(c.shown), shown);
        EXPECT_EQ(shown, g_terminalText(shown)); // once is enough
    }
    EXPECT_EQ(QStringLiteral("nul\\x00"), g_terminalText(QString::fromUtf16(u"nul\0", 4)));
}
