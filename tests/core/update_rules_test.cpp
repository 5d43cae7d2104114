/*
 * Holds the update check to its rules: what a version file says, which of two versions is newer,
 * which addresses and keys are accepted, and when a downloaded updater counts as the maker's.
 * Nothing here touches a network or a disk, as each test hands text or bytes straight to a rule
 * function and compares the answer. Refusals show up as an empty address, an empty key, a cleared
 * valid flag or a verdict value. The signature test builds its updaters in memory with key pairs
 * made afresh for the run, then damages copies of them one way at a time.
 */
#include "UpdaterFixture.h"
#include "model/Preferences.h"
#include "model/Version.h"
#include "update/rules/UpdateRules.h"
#include "update/rules/UpdaterSignature.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Takes the length explicitly because the bodies contain zero bytes, where a constructor given
// only the pointer would stop.
QByteArray bytes(const char* s, int n)
{
    return QByteArray(s, n);
}
} // namespace

TEST(VersionFile, OnlyTwelveBytesCarryAVersionAndALittleEndianSize)
{
    struct Case {
        QByteArray body;
        bool valid;
        QString version;
        qint32 sizeKb;
    };
    // The first eight bytes hold the version, which ends at the first zero and takes at most seven
    // characters: the Z in the eighth place is dropped, and so is the \x39 after the zero. The
    // last four are the size, lowest byte first and signed: 00 08 00 00 is 0x800 = 2048, and four
    // ff bytes give -1. Twelve zeros are still valid, with an empty version.
    const std::vector<Case> cases = {
        {bytes("1.8.101\0\0\x08\0\0", 12), true, QStringLiteral("1.8.101"), 2048},
        {bytes("1.8.101Z\x04\x03\x02\x01", 12), true, QStringLiteral("1.8.101"), 0x01020304},
        {bytes("1.8.1\0\x39\0\xff\xff\xff\xff", 12), true, QStringLiteral("1.8.1"), -1},
        {bytes("\0\0\0\0\0\0\0\0\0\0\0\0", 12), true, QString(), 0},
        {bytes("1.8.101\0\0\x08\0", 11), false, QString(), 0},
        {bytes("1.8.101\0\0\x08\0\0\0", 13), false, QString(), 0},
        {QByteArray(), false, QString(), 0},
    };
    for (const Case& c : cases) {
        const VersionFile v = parseVersionFile(c.body);
        // Shown as hex, since printing the raw body would end at its first zero byte.
        EXPECT_EQ(c.valid, v.valid) << c.body.toHex().constData();
        EXPECT_EQ(c.version, v.version) << c.body.toHex().constData();
        EXPECT_EQ(c.sizeKb, v.sizeKb) << c.body.toHex().constData();
    }
}

TEST(VersionOrder, ByCharacterCodeWithAProperPrefixFirst)
{
    struct Case {
        const char* current;
        const char* candidate;
        bool newer;
    };
    // The first differing character decides: in 1.8.10a it is the seventh, where 'a' (0x61) beats
    // '0' (0x30). An empty candidate is a prefix of everything and so is not newer.
    const std::vector<Case> cases = {
        {"1.8.100", "1.8.101", true},
        {"1.8.100", "1.8.100", false},
        {"1.8.100", "1.8.099", false},
        {"1.8.999", "1.9.000", true},
        {"1.8.100", "1.9", true},
        {"1.8.100", "1.8.1", false}, // a proper prefix sorts first
        {"1.8.1", "1.8.100", true},
        {"1.8.100", "", false},
        {"1.8.100", "a", true},
        {"1.8.100", "1.8.10a", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.newer, versionIsNewer(QString::fromLatin1(c.current), QString::fromLatin1(c.candidate)))
            << c.current << " -> " << c.candidate;
}

// Every form of the version comes from the three numbers of the project version.
TEST(ProgramVersion, EveryFormFromTheProjectVersion)
{
    struct Case {
        int major, minor, patch;
        const char* full;
        const char* brief;
        const char* about;
        int number;
    };
    // The about form appends the hundreds digit of the patch, cut and not rounded: 999 gives 9,
    // 205 gives 2. The number fits major * 10000 + minor * 1000 + patch, so 2.0.205 is 20000 + 0 +
    // 205. It stays unique only while the minor is below 10 and the patch below 1000.
    const std::vector<Case> cases = {
        {1, 8, 100, "1.8.100", "1.8", "1.81", 18100},
        {1, 8, 999, "1.8.999", "1.8", "1.89", 18999},
        {1, 9, 0, "1.9.0", "1.9", "1.90", 19000},
        {2, 0, 205, "2.0.205", "2.0", "2.02", 20205},
    };
    for (const Case& c : cases) {
        const VersionForms forms = g_versionForms(c.major, c.minor, c.patch);
        EXPECT_EQ(QLatin1String(c.full), forms.full);
        EXPECT_EQ(QLatin1String(c.brief), forms.brief);
        EXPECT_EQ(QLatin1String(c.about), forms.about);
        EXPECT_EQ(c.number, forms.number);
    }
    // This program's, as the update check, the settings file and the updater's trailer see it.
    EXPECT_EQ(lxVersion().full, lxProgramVersion());
    // These two literals must be changed together with the project version.
    EXPECT_EQ(QStringLiteral("1.8.100"), lxProgramVersion());
    EXPECT_EQ(18100, PREFERENCES_VERSION);
    EXPECT_EQ(lxVersion().number, PREFERENCES_VERSION);
}

TEST(UpdateServer, OnlyAnHttpBaseAddressGivesTheTwoPaths)
{
    EXPECT_EQ(QUrl(QStringLiteral("http://update.example.invalid/lumentrax/version.upd")),
        versionFileUrl(QStringLiteral("http://update.example.invalid")));
    // Blanks around the address and its closing slash are dropped, or the path would begin with
    // two slashes; the port is kept.
    EXPECT_EQ(QUrl(QStringLiteral("http://127.0.0.1:8080/lumentrax/LumentraxUpdate.exe")),
        updaterUrl(QStringLiteral(" http://127.0.0.1:8080/ ")));
    EXPECT_EQ(QUrl(QStringLiteral("https://h.invalid/lumentrax/version.upd")),
        versionFileUrl(QStringLiteral("https://h.invalid")));
    // Refused are a missing or foreign scheme, a missing host, and a base that brings its own
    // path, query or fragment.
    for (const char* bad : {"", "update.example.invalid", "ftp://h.invalid", "file:///tmp", "http://",
             "http://h.invalid/mirror", "http://h.invalid?x=1", "http://h.invalid#x", "data:,x"}) {
        EXPECT_TRUE(versionFileUrl(QString::fromLatin1(bad)).isEmpty()) << bad;
        EXPECT_TRUE(updaterUrl(QString::fromLatin1(bad)).isEmpty()) << bad;
    }
    // A host of an invisible character and a dot: encoded, it names no host.
    EXPECT_TRUE(versionFileUrl(QString::fromUtf8("http://\xef\xbb\xbf.trax")).isEmpty());
}

TEST(UpdateKey, Base64OfExactly32Bytes)
{
    const QByteArray key(32, '\x5a');
    EXPECT_EQ(key, decodeUpdateKey(QString::fromLatin1(key.toBase64())));
    EXPECT_EQ(key, decodeUpdateKey(QLatin1Char(' ') + QString::fromLatin1(key.toBase64()) + QLatin1Char('\n')));
    // 31, 32 and 33 bytes all encode to 44 base64 characters, so only the decoded size can tell
    // them apart.
    EXPECT_TRUE(decodeUpdateKey(QString::fromLatin1(QByteArray(31, 'x').toBase64())).isEmpty());
    EXPECT_TRUE(decodeUpdateKey(QString::fromLatin1(QByteArray(33, 'x').toBase64())).isEmpty());
    EXPECT_TRUE(decodeUpdateKey(QStringLiteral("not*base64!")).isEmpty());
    EXPECT_TRUE(decodeUpdateKey(QString()).isEmpty());
}

TEST(UpdaterSignature, OnlyTheMakersSignatureOverANewerVersionPasses)
{
    const TestSigningKey maker = TestSigningKey::generate();
    const TestSigningKey other = TestSigningKey::generate();
    const QString key = maker.publicBase64();
    // The literal is split after \x7f because E is a hex digit and would otherwise be read as part
    // of the escape.
    const QByteArray program = QByteArray("\x7f"
                                          "ELF pretend program ")
        + QByteArray(1000, '\x90');
    const QByteArray genuine = signUpdater(program, "1.8.101", maker);
    // The cases below cut and flip at distances based on TRAILER_SIZE, so a wrong size would
    // damage a different part than their names say.
    ASSERT_EQ(program.size() + TRAILER_SIZE, genuine.size());

    // Works on a copy, so genuine stays intact for the other cases. The offset counts from 1, the
    // last byte.
    const auto flipped = [&](int offsetFromEnd) {
        QByteArray b = genuine;
        b[b.size() - offsetFromEnd] = char(b[b.size() - offsetFromEnd] ^ 0x01);
        return b;
    };
    // The version field is covered: the same signature cannot carry another version.
    QByteArray relabelled = genuine;
    // Eight bytes replace eight, so the signature and the tag keep their places.
    relabelled.replace(program.size(), 8, QByteArray("1.9.999\0", 8));
    // A signature over the program alone, without the version field, is not the maker's form.
    const QByteArray programOnly
        = program + QByteArray("1.8.101\0", 8) + detachedSignature(program, maker) + QByteArray("LXUPSIG1");

    struct Case {
        const char* name;
        QByteArray file;
        QString key;
        UpdaterCheck check;
        QString version;
    };
    // Without a whole trailer the version stays empty. Once there is one, the version is reported
    // even if the signature fails, as 1.9.999 is for the relabelled file, so it means nothing
    // without the verdict beside it. The file one byte shorter than a trailer still ends in an
    // intact tag, and only its length gives it away.
    const std::vector<Case> cases = {
        {"genuine", genuine, key, UpdaterCheck::Authentic, QStringLiteral("1.8.101")},
        {"genuine, much newer", signUpdater(program, "2.0", maker), key, UpdaterCheck::Authentic,
            QStringLiteral("2.0")},
        {"genuine, empty program", signUpdater(QByteArray(), "1.8.101", maker), key, UpdaterCheck::Authentic,
            QStringLiteral("1.8.101")},
        {"unsigned", program, key, UpdaterCheck::NoSignature, QString()},
        {"shorter than a trailer", genuine.right(TRAILER_SIZE - 1), key, UpdaterCheck::NoSignature, QString()},
        {"tag damaged", flipped(1), key, UpdaterCheck::NoSignature, QString()},
        {"trailer cut off", genuine.left(genuine.size() - 1), key, UpdaterCheck::NoSignature, QString()},
        {"bit flipped in the program", flipped(TRAILER_SIZE + 500), key, UpdaterCheck::BadSignature,
            QStringLiteral("1.8.101")},
        {"bit flipped in the first byte",
            [&] {
                QByteArray b = genuine;
                b[0] = char(b[0] ^ 0x80);
                return b;
            }(),
            key, UpdaterCheck::BadSignature, QStringLiteral("1.8.101")},
        {"bit flipped in the signature", flipped(40), key, UpdaterCheck::BadSignature, QStringLiteral("1.8.101")},
        {"version relabelled", relabelled, key, UpdaterCheck::BadSignature, QStringLiteral("1.9.999")},
        {"signature without the version field", programOnly, key, UpdaterCheck::BadSignature,
            QStringLiteral("1.8.101")},
        {"signed by another key", signUpdater(program, "1.8.101", other), key, UpdaterCheck::BadSignature,
            QStringLiteral("1.8.101")},
        {"replay of this version", signUpdater(program, "1.8.100", maker), key, UpdaterCheck::NotNewer,
            QStringLiteral("1.8.100")},
        {"replay of an older version", signUpdater(program, "1.8.099", maker), key, UpdaterCheck::NotNewer,
            QStringLiteral("1.8.099")},
        {"no key set", genuine, QString(), UpdaterCheck::NoKey, QStringLiteral("1.8.101")},
        {"key of 31 bytes", genuine, QString::fromLatin1(maker.publicKey.left(31).toBase64()), UpdaterCheck::BadKey,
            QStringLiteral("1.8.101")},
        {"key not base64", genuine, QStringLiteral("%%%"), UpdaterCheck::BadKey, QStringLiteral("1.8.101")},
    };
    for (const Case& c : cases) {
        // The running version is fixed at 1.8.100 here, which makes an updater of that same
        // version a replay.
        const UpdaterVerdict v = verifyUpdater(c.file, c.key, QStringLiteral("1.8.100"));
        EXPECT_EQ(int(c.check), int(v.check)) << c.name;
        EXPECT_EQ(c.version, v.version) << c.name;
    }
}
