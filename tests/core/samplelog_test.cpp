/*
 * Checks the import of binary sampling logs from refusal of broken headers to decoded values,
 * times, axis ranges and repair questions. A test usually fills a TestLog, by hand or through
 * counting(), turns it into bytes and passes them with a LogRun to import(), then reads the
 * outcome from that LogRun. Two tests go beneath this path and call the word conversion and the
 * work buffer directly. Slot values are derived from the slot number, so a wrong value tells which
 * slot was read instead. Answers to repair questions must be scripted in the host before import()
 * runs.
 */
#include "import/SampleLog.h"

#include "import/ImportCommon.h"

#include "TestSupport.h"
#include "samplelog_builder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr JobError kHeaderBroken = JobError::SampleLogHeader;

// Holds what one import writes to and reports, so that the expectations can look at it after the
// device and work buffer are gone. Use a new one for each import: the host collects questions,
// warnings and progress values.
struct LogRun {
    std::unique_ptr<ModelBuffers> model = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    SampleLogImport info;
    JobResult result;
    settingsT& s() { return model->settings; }
    _chartDataType& d(int i) { return *model->data[i]; }
};

void import(LogRun& run, const QByteArray& bytes)
{
    // QBuffer takes a pointer to a non-const array, hence the copy, which has to outlive the
    // device.
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    SampleWorkBuffer work;
    run.result = importSampleLog(device, work, run.host, run.model->ref(), &run.info);
}

// A log with `n` records of one channel (type 7, raw signed), record r holding r + 100.
TestLog counting(int ringSlots, int n, int start)
{
    TestLog log;
    log.channel[0].type = 7;
    log.lastIndex = ringSlots - 1;
    log.recordCount = quint32(n);
    // The write position counts bytes; with one channel a slot is one word, so start 10 becomes
    // byte 40.
    log.writePosition = start * 4;
    // All slots are filled, not just the n recorded ones, so reading a slot outside the records
    // gives a recognisable number instead of zero.
    for (int r = 0; r < ringSlots; ++r)
        log.set(r, 0, quint32(r + 100));
    return log;
}

} // namespace

TEST(SampleLogRefuses, FilesThatAreNoSamplingOrBreakTheLimits)
{
    // cutAt is the length to cut the finished bytes to; -1 leaves them whole and -2 changes the
    // last byte of the magic instead. A null change keeps the valid log.
    struct Case {
        const char* what;
        void (*change)(TestLog&);
        qsizetype cutAt;
        JobError error;
    };
    // The limits are hit at their edges: 63 bytes is one short of the magic, 64 + 3007 one short
    // of the header, and write position 40 is the first byte behind ten slots of 4 bytes. The
    // oversized log is cut at 4000 bytes, behind the complete header, so it is the stated size
    // that gets refused.
    const Case cases[] = {
        {"shorter than the magic", nullptr, 63, JobError::NoSampleLog},
        {"one trailing blank of the magic differs", nullptr, -2, JobError::NoSampleLog},
        {"header cut short", nullptr, 64 + 3007, kHeaderBroken},
        {"17 channels", [](TestLog& l) { l.channels = 17; }, -1, kHeaderBroken},
        {"no channel", [](TestLog& l) { l.channels = 0; }, -1, kHeaderBroken},
        {"negative channels", [](TestLog& l) { l.channels = -3; }, -1, kHeaderBroken},
        {"data size above 16 MiB", [](TestLog& l) { l.dataSize = 16 * 1024 * 1024 + 4; }, 4000, kHeaderBroken},
        {"negative data size", [](TestLog& l) { l.dataSize = -8; }, -1, kHeaderBroken},
        {"negative write position", [](TestLog& l) { l.writePosition = -4; }, -1, kHeaderBroken},
        {"write position behind the last slot", [](TestLog& l) { l.writePosition = 40; }, -1, kHeaderBroken},
        {"last index outside the work buffer",
            [](TestLog& l) {
                // (4194304 + 1) * 4 bytes is one word more than 16 MiB. The data size is set by
                // hand to 40, so the size limit does not reject the file before the index is
                // looked at.
                l.lastIndex = 4 * 1024 * 1024;
                l.dataSize = 40;
            },
            -1, kHeaderBroken},
        {"negative last index",
            [](TestLog& l) {
                // Zero is also what (lastIndex + 1) * channels * 4 gives for -1, so the two fields
                // agree and the index alone is out of range.
                l.lastIndex = -1;
                l.dataSize = 0;
            },
            -1, kHeaderBroken},
    };
    for (const Case& c : cases) {
        // Ten slots, ten records, start 0: a log that would import, so each refusal comes from the
        // one change made to it.
        TestLog log = counting(10, 10, 0);
        if (c.change)
            c.change(log);
        QByteArray bytes = log.bytes();
        if (c.cutAt == -2)
            bytes[63] = 'x';
        else if (c.cutAt >= 0)
            bytes.truncate(int(c.cutAt));
        LogRun run;
        import(run, bytes);
        EXPECT_FALSE(run.result.ok) << c.what;
        EXPECT_EQ(c.error, run.result.error) << c.what;
        // A broken file has to be refused without first offering the user a repair.
        EXPECT_TRUE(run.host.questions.isEmpty()) << c.what;
    }
}

TEST(SampleLogReads, SixteenChannelsWithNamesTitleAndProgress)
{
    TestLog log;
    log.channels = 16;
    log.lastIndex = 3;
    log.recordCount = 4;
    log.interval = 600;
    // The channel count sits at header offset 36, so 35 characters leave byte 35 as the
    // terminating zero.
    log.title = QByteArray(35, 'T'); // the longest title before the channel count
    for (int i = 0; i < 16; ++i) {
        log.channel[i].type = 7;
        log.channel[i].decimals = 2;
        // The long name fills its 32-byte field with no terminating zero; the import must cut it
        // to 31 characters and end it itself.
        log.channel[i].name = i == 3 ? "a-name-of-forty-bytes-that-is-too-long-xx" : "Sensor";
        for (int r = 0; r < 4; ++r)
            log.set(r, i, quint32(i * 10 + r));
    }
    LogRun run;
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok) << run.result.message.toStdString();
    EXPECT_EQ(16, run.s().dataCount);
    EXPECT_EQ(600, run.s().sampleInterval);
    EXPECT_EQ(QByteArray(35, 'T'), QByteArray(run.s().title));
    EXPECT_EQ(31u, std::strlen(run.s().name[3]));
    EXPECT_STREQ("Sensor", run.s().name[15]);
    EXPECT_EQ(7, run.s().valueType[15]);
    EXPECT_EQ(2, run.s().decimals[15]);
    EXPECT_EQ(153.0, run.d(15).value[3]);
    // The axis range of set 15 (150..153): margin 0.56 -> 149 .. 154.
    EXPECT_EQ(149.0, run.s().axisMin[15]);
    // The margin is 2 % of the span plus 0.5, here 3 * 0.02 + 0.5. The bounds are then rounded:
    // 149.44 to 149 and 153.56 to 154.
    EXPECT_EQ(154.0, run.s().axisMax[15]);
    // The whole sequence is compared, so a dropped, repeated or reordered progress report fails.
    // From 195 on it rises in steps of 4 to 255, sixteen values for sixteen channels.
    const std::vector<int> expected
        = {1, 10, 20, 192, 195, 199, 203, 207, 211, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255};
    EXPECT_EQ(expected, run.host.progressValues);
}

TEST(SampleLogConverts, EveryValueType)
{
    struct Case {
        quint8 type;
        quint32 factor;
        qint32 divisor;
        quint32 offset;
        quint32 word;
        double value;
        quint8 decimals; // shown decimals for a descriptor that asks for 3
    };
    // The offset is added first, then the factor multiplies and the divisor divides; zero in
    // either skips that step. A negative divisor multiplies: (250 - 100) * 10 = 1500. Types 3 and
    // 5 take the sum as signed, 2 and 4 as unsigned. Type 8 reads the word as float bits. The
    // types in the last five rows give the plain unsigned word, ignore the scaling fields and show
    // no decimals.
    const Case cases[] = {
        {3, 0, 10, quint32(-100), 250, 15.0, 3},
        {3, 0, -10, quint32(-100), 250, 1500.0, 3},
        {5, quint32(-2), 4, 10, quint32(-30), 10.0, 3}, // (10 - 30) * -2 / 4
        {2, 3, 2, 1, 4, 7.5, 3},                        // (1 + 4) * 3 / 2
        {4, 0, 0, 5, 0xFFFFFFFFu, 4.0, 3},              // unsigned 32-bit sum wraps
        {2, 0x10000, 0, 0, 0x10000, 4294967296.0, 3},   // the product is a double
        {3, 70000, 0, 0, quint32(-70000), -4.9e9, 3},
        {5, quint32(-70000), 2, 0, 70000, -2.45e9, 3},
        {2, 0, 0, 0, 0xFFFFFFFFu, 4294967295.0, 3},
        {7, 9, 9, 9, 0xFFFFFFFEu, -2.0, 3}, // factor, divisor, offset unused
        {8, 0, 0, 0, 0x41200000u, 10.0, 3},
        {8, 0, 0, 0, 0x7F800000u, VALUE_MISSING, 3}, // infinity carries no value
        {0, 5, 5, 5, 0xFFFFFFFEu, 4294967294.0, 0},
        {1, 0, 0, 0, 7, 7.0, 0},
        {6, 0, 0, 0, 7, 7.0, 0},
        {9, 0, 0, 0, 7, 7.0, 0},
        {255, 0, 0, 0, 7, 7.0, 0},
    };
    for (const Case& c : cases) {
        SampleChannel ch;
        ch.type = c.type;
        ch.decimals = 3;
        ch.factor = c.factor;
        ch.divisor = c.divisor;
        ch.offset = c.offset;
        EXPECT_EQ(c.value, convertSampleWord(ch, c.word)) << int(c.type) << " word " << c.word;
        EXPECT_EQ(c.decimals, sampleChannelDecimals(ch)) << int(c.type);
    }
}

TEST(SampleLogRing, ReadsFromTheWritePositionAndWraps)
{
    // firstValue and lastValue are slot number + 100. For 5 records from slot 99 the slots are 99,
    // 0, 1, 2, 3, which gives 199 and 103.
    struct Case {
        int ringSlots, count, start;
        int firstValue, lastValue;
    };
    const Case cases[] = {
        {100, 100, 0, 100, 199}, {100, 100, 10, 110, 109}, // 10..99, then 0..9
        {100, 5, 99, 199, 103},                            // the slot after the last index is slot 0
        {100, 0, 0, 0, 0}, {5000, 5000, 3000, 3100, 3099}, // the wrap falls inside a decoding block
    };
    for (const Case& c : cases) {
        TestLog log = counting(c.ringSlots, c.count, c.start);
        // A non-zero offset reveals a start time taken from the time base alone; t0 below includes
        // these 30 seconds.
        log.timeOffset = 30;
        LogRun run;
        import(run, log.bytes());
        ASSERT_TRUE(run.result.ok);
        EXPECT_TRUE(run.host.questions.isEmpty());
        ASSERT_EQ(c.count, run.d(0).count);
        // An empty log is a success with first time 0. The checks below would index record -1, so
        // they are left out.
        if (c.count == 0) {
            EXPECT_EQ(0, run.s().firstTime);
            continue;
        }
        EXPECT_EQ(c.firstValue, run.d(0).value[0]);
        EXPECT_EQ(c.lastValue, run.d(0).value[c.count - 1]);
        for (int k = 0; k < c.count; ++k)
            ASSERT_EQ(100 + (c.start + k) % c.ringSlots, run.d(0).value[k]) << k;
        // Model times are in milliseconds while the log counts seconds, so the interval of 60
        // becomes 60000 per record. The ll suffix keeps the arithmetic in 64 bits.
        const qint64 t0 = (1600000000ll + 30) * 1000;
        EXPECT_EQ(t0, run.d(0).time[0]);
        EXPECT_EQ(t0 + (c.count - 1) * 60000ll, run.d(0).time[c.count - 1]);
        EXPECT_EQ(t0, run.s().firstTime);
        EXPECT_EQ(run.d(0).time[c.count - 1], run.s().viewEnd);
        EXPECT_EQ(c.count, run.s().rangeCount);
    }
}

TEST(SampleLogRing, TimeBaseAndOffsetAddUpBeyondThirtyTwoBits)
{
    // The sum is 0x110000000; in 32 bits it would wrap to 0x10000000 and land decades too early.
    TestLog log = counting(10, 2, 0);
    log.timeBase = 0xF0000000u;
    log.timeOffset = 0x20000000u;
    LogRun run;
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok);
    EXPECT_EQ((0xF0000000ll + 0x20000000ll) * 1000, run.d(0).time[0]);
}

TEST(SampleLogRepairs, FirmwareOverflowAnswers)
{
    for (bool yes : {true, false}) {
        // The 50 records start at slot 10, leaving ten filled slots before them. With "yes" the
        // import starts at slot 0 and takes 10 + 50 = 60 records, the first holding 100 and dated
        // ten intervals earlier. With "no" it reads the 50 as the header states.
        TestLog log = counting(1000, 50, 10);
        log.timeOffset = 0; // the repair moves the start before the time base
        LogRun run;
        run.host.answers = {yes};
        import(run, log.bytes());
        ASSERT_TRUE(run.result.ok);
        ASSERT_EQ(QStringList{QStringLiteral("Try to fix Klimaron firmware overflow bug?")}, run.host.questions);
        EXPECT_EQ(yes, run.info.overflowRepaired);
        EXPECT_EQ(yes ? 60 : 50, run.d(0).count);
        EXPECT_EQ(yes ? 100.0 : 110.0, run.d(0).value[0]);
        const qint64 t0 = 1600000000ll * 1000;
        EXPECT_EQ(yes ? t0 - 10 * 60000ll : t0, run.d(0).time[0]);
    }
}

TEST(SampleLogRepairs, MissingDataAnswers)
{
    TestLog log = counting(10, 10, 0);
    log.channel[0] = {3, 1, 0, 10, quint32(-100), "t"};
    log.cutAt = 64 + 3008 + 4 * 4; // four records of ten remain
    {
        // With no answer scripted the question counts as declined, and the import ends with the
        // file size error.
        LogRun run;
        import(run, log.bytes());
        EXPECT_EQ(JobError::SampleLogFileSize, run.result.error);
        EXPECT_EQ(QStringList{QStringLiteral("Try to fix missing data?")}, run.host.questions);
    }
    LogRun run;
    run.host.answers = {true};
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok);
    ASSERT_EQ(10, run.d(0).count);
    // Slot 3 is the last one still in the file and keeps its real value, 0.3; the repair fills up
    // from slot 4 on.
    EXPECT_EQ((103 - 100) / 10.0, run.d(0).value[3]);
    EXPECT_EQ(-10.0, run.d(0).value[4]); // a zero word: the offset, converted
    EXPECT_EQ(-10.0, run.d(0).value[9]);
}

TEST(SampleLogReads, MissingRecordsGiveNoValueAndStayOutOfTheRange)
{
    TestLog log;
    log.channels = 2;
    log.lastIndex = 2;
    log.recordCount = 3;
    log.channel[0].type = 7;
    log.channel[1].type = 7;
    log.set(0, 0, 10);
    log.set(0, 1, 20);
    // The marker in the first channel voids the whole record, so the 5000 beside it must vanish as
    // well. It is far outside 20..40 and would show in the axis range if it were counted.
    log.set(1, 0, VALUE_MISSING_BITS);
    log.set(1, 1, 5000);
    log.set(2, 0, 30);
    log.set(2, 1, 40);
    LogRun run;
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok);
    EXPECT_EQ(VALUE_MISSING, run.d(0).value[1]);
    EXPECT_EQ(VALUE_MISSING, run.d(1).value[1]);
    EXPECT_EQ(40.0, run.d(1).value[2]);
    EXPECT_EQ(19.0, run.s().axisMin[1]); // 20..40: margin 0.9
    EXPECT_EQ(41.0, run.s().axisMax[1]);
}

TEST(SampleLogReads, MoreRecordsThanASetHoldsAreCutWithAWarning)
{
    TestLog log = counting(300000, 300000, 0);
    LogRun run;
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok);
    EXPECT_EQ(MAX_SAMPLES, run.d(0).count);
    // The earliest records are kept and the tail is dropped; the import still succeeds and only
    // warns.
    EXPECT_EQ(100.0 + MAX_SAMPLES - 1, run.d(0).value[MAX_SAMPLES - 1]);
    EXPECT_EQ(
        QStringList{QStringLiteral("File is containing too many data. Please contact Ostvald.")}, run.host.warnings);
}

TEST(SampleLogReads, ARecordCountAboveTheRingWrapsWithinIt)
{
    TestLog log = counting(4, 10, 2);
    LogRun run;
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok);
    ASSERT_EQ(10, run.d(0).count);
    // Record k comes from slot (2 + k) % 4, so the four slots repeat until all ten records are
    // delivered.
    const double expected[10] = {102, 103, 100, 101, 102, 103, 100, 101, 102, 103};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(expected[k], run.d(0).value[k]) << k;
}

TEST(SampleWorkBuffer, ReadsClearWhatAnEarlierReadLeft)
{
    // The first load fills 16 words with 0x11. The second asks for 100 bytes but gets 8, so words
    // 0 and 1 are new, and words 2 to 15 must read zero rather than the old pattern.
    SampleWorkBuffer work;
    QByteArray a(64, '\x11');
    QBuffer da(&a);
    da.open(QIODevice::ReadOnly);
    EXPECT_EQ(64, work.load(da, 64));
    QByteArray b(8, '\x22');
    QBuffer db(&b);
    db.open(QIODevice::ReadOnly);
    EXPECT_EQ(8, work.load(db, 100));
    EXPECT_EQ(0x22222222u, work.word(1));
    EXPECT_EQ(0u, work.word(2));
    EXPECT_EQ(0u, work.word(15));
}

TEST(SampleLogRing, EveryChannelFollowsTheRingAcrossBlocks)
{
    TestLog log;
    log.channels = 3;
    log.lastIndex = 4999;
    log.recordCount = 5000;
    // A slot is three words here, so slot 1234 begins at byte 1234 * 12.
    log.writePosition = 1234 * 3 * 4;
    for (int i = 0; i < 3; ++i)
        log.channel[i].type = 7;
    for (int r = 0; r < 5000; ++r) {
        for (int i = 0; i < 3; ++i)
            log.set(r, i, quint32(r * 10 + i));
    }
    log.set(1300, 0, VALUE_MISSING_BITS);
    // The smallest values open the first block, the largest lie in the second: the axis
    // ranges gathered block by block must come out as over the whole set.
    for (int i = 0; i < 3; ++i)
        log.set(1234, i, quint32(-5 - i));
    LogRun run;
    import(run, log.bytes());
    ASSERT_TRUE(run.result.ok);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(5000, run.d(i).count);
        for (int k = 0; k < 5000; ++k) {
            // Record k lies in slot r. Slot 1300 was marked in channel 0 alone, yet the value is
            // missing in all three channels.
            const int r = (1234 + k) % 5000;
            const double want = r == 1300 ? VALUE_MISSING : r == 1234 ? double(-5 - i) : double(r * 10 + i);
            ASSERT_EQ(want, run.d(i).value[k]) << i << " " << k;
        }
        // The same helpers run over the finished set in one pass give the reference for the ranges
        // the import stored.
        lximport::ValueRange range;
        for (int k = 0; k < run.d(i).count; ++k)
            range.add(run.d(i).value[k]);
        double axisMin = 0, axisMax = 0;
        lximport::axisRangeOf(range, &axisMin, &axisMax);
        EXPECT_EQ(axisMin, run.s().axisMin[i]) << i;
        EXPECT_EQ(axisMax, run.s().axisMax[i]) << i;
        // The lower bound worked out by hand, so that import and helper cannot merely agree on a
        // wrong result. For channel 0 it is -5 - 49995 * 0.02 - 0.5 = -1005.4, rounded to -1005.
        EXPECT_EQ(std::round(-5 - i - (49990 + i + 5 + i) * 0.02 - 0.5), axisMin) << i;
    }
}
