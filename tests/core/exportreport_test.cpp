// The --report lines: JSON strings in plain ASCII whatever a file's texts hold, the fields of
// a read input and of a failure, and the limit episodes only where limits were given.

#include "TestSupport.h"

#include "export/rules/ExportReport.h"
#include "import/AirDomo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each text is checked twice: against the exact escaped form, then by parsing that form back to
// the original.
TEST(ExportReport, JsonStringsAreAsciiWithEveryFileTextEscaped)
{
    const struct {
        QString text;
        const char* json;
    } cases[] = {
        {QStringLiteral("plain"), "\"plain\""},
        {QStringLiteral("a\"b\\c"), "\"a\\\"b\\\\c\""},
        {QStringLiteral("line\nnext\r\tend"), "\"line\\nnext\\r\\tend\""},
        {QStringLiteral("\x1b]0;title\x07"), "\"\\u001b]0;title\\u0007\""},
        {QString(QChar(0)) + QChar(0x7F), "\"\\u0000\\u007f\""},
        {QStringLiteral("\u00b0C \u2028"), "\"\\u00b0C \\u2028\""},
        {QStringLiteral("</script>"), "\"</script>\""},
    };
    for (const auto& c : cases) {
        const QString json = g_jsonString(c.text);
        EXPECT_EQ(json.toStdString(), c.json);
        // And it reads back as the same text.
        const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(json).toUtf8());
        // QJsonDocument parses only an array or object at the top level, so the string was wrapped
        // in a one-element array.
        EXPECT_EQ(doc.array().at(0).toString(), c.text);
    }
}

TEST(ExportReport, LinesOfAReadInputAndOfAFailure)
{
    auto model = std::make_unique<ModelBuffers>();
    initSettings(model->settings, 0);
    model->settings.dataCount = 2;
    // A quote and a terminal escape sequence in the name: both must survive the round trip, yet
    // neither may appear raw in the line.
    g_qString2Buffer(model->settings.name[0], QStringLiteral("T \"in\"\x1b[2J"), NAME_SIZE);
    g_char2Buffer(model->settings.unit[0], AIRDOMO_DEGREES_C, UNIT_SIZE);
    g_qString2Buffer(model->settings.name[1], QStringLiteral("RH"), NAME_SIZE);
    fillDataSet(*model->data[0], 100, 1704672000000, 600000, [](int k) { return k == 7 ? VALUE_MISSING : 20.0; });
    fillDataSet(*model->data[1], 100, 1704672000000, 600000, [](int) { return 40.0; });
    // An hour without samples after sample 50.
    for (int k = 51; k < 100; ++k) {
        // Sample 50 lies at 500 minutes and sample 51 now at 570 instead of 510. Both sets move
        // alike, so their times still match.
        model->data[0]->time[k] += 3600000;
        model->data[1]->time[k] += 3600000;
    }
    model->settings.sampleInterval = 600;

    ReportExtras extras;
    const QString line = g_exportReportLine(QStringLiteral("site/a.csv"), model->ref(), extras);
    // A raw line break would split the one-line report, so even control characters count as
    // failures here.
    for (QChar c : line)
        ASSERT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << c.unicode();
    const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
    ASSERT_FALSE(o.isEmpty()) << qPrintable(line);
    // Checked on the text, since a parsed QJsonObject no longer shows the order in which the
    // fields were written.
    EXPECT_TRUE(line.startsWith(QStringLiteral("{\"path\":\"site/a.csv\",\"ok\":true,\"data_sets\":")));
    const QJsonObject set0 = o.value(QStringLiteral("data_sets")).toArray().at(0).toObject();
    EXPECT_EQ(set0.value(QStringLiteral("name")).toString(), QStringLiteral("T \"in\"\x1b[2J"));
    EXPECT_EQ(set0.value(QStringLiteral("unit")).toString(), QStringLiteral("\u00b0C"));
    EXPECT_EQ(set0.value(QStringLiteral("samples")).toInt(), 100);
    EXPECT_EQ(set0.value(QStringLiteral("missing")).toInt(), 1);
    // 1704672000000 is midnight UTC, which is 01:00 in local winter time.
    EXPECT_EQ(o.value(QStringLiteral("time_range")).toObject().value(QStringLiteral("first")).toString(),
        QStringLiteral("2024-01-08T01:00:00+01:00"));
    // The single 70-minute step among 99 does not change the reported 10 minutes.
    EXPECT_EQ(o.value(QStringLiteral("step_ms")).toInt(), 600000);
    // isNull() is false for an absent key, so these fields must be present with the value null,
    // whereas limit_episodes below must be absent.
    EXPECT_TRUE(o.value(QStringLiteral("state_log")).isNull());
    EXPECT_TRUE(o.value(QStringLiteral("states")).isNull());
    QStringList kinds;
    for (const QJsonValue& f : o.value(QStringLiteral("findings")).toArray())
        kinds << f.toObject().value(QStringLiteral("kind")).toString();
    EXPECT_TRUE(kinds.contains(QStringLiteral("gap"))) << qPrintable(kinds.join(QLatin1Char(',')));
    EXPECT_TRUE(kinds.contains(QStringLiteral("missing_values"))) << qPrintable(kinds.join(QLatin1Char(',')));
    EXPECT_FALSE(o.contains(QStringLiteral("limit_episodes")));

    extras.joined = QStringList{QStringLiteral("site/a.csv"), QStringLiteral("site/b.csv")};
    extras.hasLimitEpisodes = true;
    // This is finished JSON, which must arrive as an array and not as a quoted string; an empty
    // list still yields the field.
    extras.limitEpisodes = QStringLiteral("[]");
    const QJsonObject joined
        = QJsonDocument::fromJson(g_exportReportLine(QStringLiteral("site/a.csv"), model->ref(), extras).toUtf8())
              .object();
    EXPECT_EQ(joined.value(QStringLiteral("inputs")).toArray().size(), 2);
    EXPECT_TRUE(joined.value(QStringLiteral("limit_episodes")).isArray());

    const QString failure = g_exportReportFailure(QStringLiteral("x\n.csv"), QStringLiteral("Error \"x\""));
    EXPECT_EQ(failure.toStdString(), "{\"path\":\"x\\n.csv\",\"ok\":false,\"error\":\"Error \\\"x\\\"\"}");
}

} // namespace
