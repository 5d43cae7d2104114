/*
 * Pins down the chart model's starting state and its small helpers. Settings and buffers are
 * checked for their defaults, down to the raw bytes of settingsT. The text helpers are run on
 * fixed-size char fields with filler around them to show exactly which bytes they write. The last
 * tests cover the missing-value marker and the counting of samples in the settings' time range.
 */
#include "model/ChartModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(ModelDefaults, FreshSettingsHaveTheNewProjectDefaults)
{
    auto s = std::make_unique<settingsT>();
    // Starting from 0xAB instead of zero makes each byte that initSettings leaves alone show up in
    // the final memcmp.
    std::memset(s.get(), 0xAB, sizeof(settingsT));
    initSettings(*s, 12345u);

    EXPECT_EQ(0, std::memcmp(s->version, "0001", 4));
    EXPECT_EQ(1u, s->flags);
    EXPECT_EQ(3, s->legendPos);
    EXPECT_EQ(1, s->chartType);
    EXPECT_EQ(12345u, s->changedTime);
    const quint32 flags[MAX_DATA_SETS] = {3, 3, 3, 7, 7, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        EXPECT_EQ(flags[i], s->lineFlags[i]) << i;
        EXPECT_EQ(1, s->lineWidth[i]) << i;
        EXPECT_EQ(m_defaultColor[i], s->color[i]) << i;
    }
    EXPECT_EQ(0xFF0088CCu, s->color[0]);
    EXPECT_EQ(0xFF440000u, s->color[15]);
    // Default colours are not unique: sets 6 and 9 share one.
    EXPECT_EQ(s->color[6], s->color[9]);

    // Everything not named above is zero.
    settingsT expected;
    // memset also clears padding bytes, which the memcmp below compares along with the fields.
    std::memset(&expected, 0, sizeof(expected));
    std::memcpy(expected.version, "0001", 4);
    expected.flags = 1;
    expected.changedTime = 12345u;
    expected.legendPos = 3;
    expected.chartType = 1;
    std::memcpy(expected.lineFlags, flags, sizeof(flags));
    std::memcpy(expected.color, m_defaultColor, sizeof(expected.color));
    // Sets each byte to 1, which equals a width of 1 only because the elements are one byte wide.
    std::memset(expected.lineWidth, 1, sizeof(expected.lineWidth));
    EXPECT_EQ(0, std::memcmp(&expected, s.get(), sizeof(settingsT)));
}

TEST(ModelDefaults, BuffersStartEmpty)
{
    ModelBuffers m;
    for (auto* d : m.data) {
        EXPECT_EQ(0, d->count);
        EXPECT_EQ(0, d->time[MAX_SAMPLES - 1]);
    }
    EXPECT_EQ(0, m.stateLog->count);
    EXPECT_EQ(0u, m.parameters->controlTime);
    const ModelRef ref = m.ref();
    // The ref points into m and copies nothing here, so it must not be used after m is gone.
    EXPECT_EQ(&m.settings, ref.settings);
    EXPECT_EQ(m.data[15], ref.data[15]);
}

// size is the whole field including its terminator, so a size of 8 keeps seven characters:
// "temperature" becomes "tempera".
struct TextCase {
    const char* text;
    int size;
    const char* stored; // expected field content up to the first zero
    bool untouched;     // the field keeps its 'x' filler
};

class TextField : public ::testing::TestWithParam<TextCase> { };

TEST_P(TextField, QStringIsCutAndTerminated)
{
    const TextCase c = GetParam();
    char field[64];
    // The array is larger than any size used, so the filler shows both an untouched field and a
    // write past its end.
    std::memset(field, 'x', sizeof(field));
    g_qString2Buffer(field, QString::fromLatin1(c.text), c.size);
    if (c.untouched) {
        for (char ch : field)
            EXPECT_EQ('x', ch);
        return;
    }
    EXPECT_STREQ(c.stored, field);
    // The QString version must also zero the rest of the field, not just add one terminator.
    for (int i = static_cast<int>(std::strlen(c.stored)); i < c.size; ++i)
        EXPECT_EQ('\0', field[i]) << i;
    for (int i = c.size; i < 64; ++i)
        EXPECT_EQ('x', field[i]) << "wrote past the field at " << i;
}

TEST_P(TextField, BytesAreCutAndTerminated)
{
    const TextCase c = GetParam();
    char field[64];
    std::memset(field, 'x', sizeof(field));
    // A negative size cast to size_t would become a huge length, so it is passed as 0 and the -1
    // case repeats the 0 case.
    g_char2Buffer(field, c.text, static_cast<size_t>(c.size < 0 ? 0 : c.size));
    if (c.untouched) {
        for (char ch : field)
            EXPECT_EQ('x', ch);
        return;
    }
    EXPECT_STREQ(c.stored, field);
    for (int i = c.size; i < 64; ++i)
        EXPECT_EQ('x', field[i]) << i;
}

// The first three texts have 40, 31 and 32 characters for a field of 32: 31 just fits, 32 loses
// its last. Size 1 has room for the terminator only, while 0 and -1 write nothing.
INSTANTIATE_TEST_SUITE_P(Fields, TextField,
    ::testing::Values(
        TextCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", 32, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false},
        TextCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 32, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false},
        TextCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false},
        TextCase{"", 32, "", false}, TextCase{"degC", 8, "degC", false}, TextCase{"temperature", 8, "tempera", false},
        TextCase{"a", 1, "", false}, TextCase{"abc", 0, "", true}, TextCase{"abc", -1, "", true}));

TEST(TextField, NullBufferAndOversizeAreIgnored)
{
    g_qString2Buffer(nullptr, QStringLiteral("abc"), 8);
    g_char2Buffer(nullptr, "abc", 8);
    char field[4] = {'x', 'x', 'x', 'x'};
    // A size of 65537 is refused outright, not cut down; honouring it would write far beyond these
    // four bytes.
    g_qString2Buffer(field, QStringLiteral("abc"), 65537);
    EXPECT_EQ('x', field[0]);
}

TEST(TextField, NonLatin1BecomesQuestionMarkAndReadsBack)
{
    char field[8];
    // Latin-1 has the degree sign as the single byte B0 but no euro, so the euro is stored as a
    // question mark and stays one when read back.
    g_qString2Buffer(field,
        QString::fromUtf8("\xc2\xb0"
                          "C\xe2\x82\xac"),
        8); // degree, C, euro
    EXPECT_EQ(static_cast<char>(0xB0), field[0]);
    EXPECT_EQ('C', field[1]);
    EXPECT_EQ('?', field[2]);
    EXPECT_EQ(QString::fromUtf8("\xc2\xb0"
                                "C?"),
        g_buffer2QString(field, 8));

    const char full[4] = {'a', 'b', 'c', 'd'}; // no terminator: stop at the field's end
    EXPECT_EQ(QStringLiteral("abcd"), g_buffer2QString(full, 4));
}

TEST(MissingValue, MarkerIsRecognisedByItsLow32Bits)
{
    EXPECT_TRUE(isValueMissing(VALUE_MISSING));
    EXPECT_TRUE(isValueMissing(3131961357.75));               // truncation drops the fraction
    EXPECT_TRUE(isValueMissing(3131961357.0 + 4294967296.0)); // same low 32 bits
    EXPECT_FALSE(isValueMissing(3131961356.0));
    EXPECT_FALSE(isValueMissing(0.0));
    EXPECT_FALSE(isValueMissing(-21.5));
    // 1e300, NaN and infinity have no 64-bit integer value, and converting them directly is
    // undefined in C++, so they must be answered as not missing.
    EXPECT_FALSE(isValueMissing(1e300));
    EXPECT_FALSE(isValueMissing(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(isValueMissing(std::numeric_limits<double>::infinity()));
}

TEST(RangeCount, CountsDataSetZeroWithInclusiveEnds)
{
    ModelBuffers m;
    auto& d = *m.data[0];
    d.count = 10;
    for (int k = 0; k < 10; ++k)
        d.time[k] = 1000 * k;
    // Samples 2 to 5 have times 2000 to 5000, and counting both ends gives 4.
    m.settings.beginTime = 2000;
    m.settings.endTime = 5000;
    EXPECT_EQ(4, countRange(m.settings, d));

    m.settings.beginTime = -1;
    m.settings.endTime = 100000;
    EXPECT_EQ(10, countRange(m.settings, d));

    d.count = 0;
    EXPECT_EQ(0, countRange(m.settings, d));

    // The range is still -1..100000 and times never filled in are zero, so they match too and the
    // count really runs up against the limit.
    d.count = MAX_SAMPLES + 5; // a damaged count never reads past the buffer
    EXPECT_LE(countRange(m.settings, d), MAX_SAMPLES);
}
