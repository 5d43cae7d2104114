#include "FormWidgets.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"
#include "ShellTestSupport.h"
#include "TestHttpServer.h"
#include "UpdaterFixture.h"
#include "dialogs/ImportDialogClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "dialogs/SettingsDialogClass.h"
#include "update/LXUpdateClass.h"
#include "update/UpdateDownload.h"
#include "update/WebUpdateClass.h"
#include "update/rules/HandOver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The paths requested from the server, and the version that counts as installed. The cases choose
// their versions around 1.8.100: 1.8.099 is older and 1.8.101 is newer.
const QByteArray VERSION_PATH = "/lumentrax/version.upd";
const QByteArray UPDATER_PATH = "/lumentrax/LumentraxUpdate.exe";
const QString CURRENT = QStringLiteral("1.8.100");

// Short limits, so stalling and trickling servers fail within a second. The dialog writes
// them in the user's number format ("0,3 s" under a German locale).
DownloadLimits quickLimits()
{
    // Only the two times are shortened; the size limit keeps its default unless a test sets its
    // own.
    DownloadLimits l;
    l.idleMs = 300;
    l.totalMs = 1500;
    return l;
}

// A server, a maker's key pair, a settings directory and a marker file for the stand-in
// updater, whose line says which bytes ran (their last 8) and with how many arguments.
struct UpdateWorld {
    // The members are initialised in this order, and marker, saveDir and updater are built from
    // dir and from each other, so dir has to stay ahead of them. The directory and all files in it
    // vanish with the object.
    TestHttpServer server;
    TestSigningKey maker = TestSigningKey::generate();
    QTemporaryDir dir;
    QString marker = dir.filePath(QStringLiteral("marker"));
    QString saveDir = dir.filePath(QStringLiteral("settings"));
    QString updater = lxUpdaterPath(saveDir);
    ScriptedPrompter prompter;

    UpdateWorld()
    {
        // The started updater inherits the environment and finds the marker's path there. It must
        // be set before anything can be started.
        qputenv("LX_TEST_MARKER", QFile::encodeName(marker));
        // The server is local, whatever proxy the machine would use otherwise.
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // By default the server offers a newer version of 2048 kB. Tests that need another answer
        // replace the route before they build a dialog or a check.
        server.serve(VERSION_PATH, versionFile("1.8.101", 2048));
        // The save directory lies one level below dir, so helper files such as the marker do not
        // show up when a test lists what was saved.
        QDir().mkpath(saveDir);
    }
    ~UpdateWorld()
    {
        qunsetenv("LX_TEST_MARKER");
        // The flag is global; left armed, it would let the next hand-over start a file.
        appVal = 0;
    }
    UpdateSource source(const DownloadLimits& limits = quickLimits()) const
    {
        // The address, the public key for the check and the limits travel together. Passing other
        // limits or clearing the key in the result changes one condition and leaves the server
        // alone.
        return {server.base(), maker.publicBase64(), limits};
    }
    QByteArray genuine(const QByteArray& version = "1.8.101") const
    {
        // A runnable program signed with this world's own key. Each world generates its key, so an
        // updater made by one world is not genuine in another.
        return signUpdater(markerProgram(), version, maker);
    }
    // The marker's lines once the started program has written, or after a short wait.
    QStringList ran(int expectLines) const
    {
        // Looks up to 200 times at 25 ms intervals, about five seconds. With 0 expected lines the
        // first look already suffices and nothing is waited for, so ran(0) sees only what has been
        // written up to then. A missing marker counts as no lines.
        QStringList lines;
        for (int i = 0; i < 200; ++i) {
            QFile f(marker);
            if (f.open(QIODevice::ReadOnly))
                lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lines.size() >= expectLines)
                break;
            QTest::qWait(25);
        }
        return lines;
    }
};

QStringList statusLines(const LXUpdateClass& d)
{
    // The dialog appends one line per event, so the last line is the latest news. The first two
    // lines are there from the start.
    return formWidget<QTextEdit>(&d, "editStatus")->toPlainText().split(QLatin1Char('\n'));
}

void waitForVersion(LXUpdateClass& d)
{
    // More than two lines mean that the answer has already been handled, and waiting for its
    // signal again would cost the full five seconds. A timeout is not reported here; it shows in
    // the checks that follow at the caller.
    if (statusLines(d).size() <= 2)
        QSignalSpy(d.m_versionReply(), &UpdateDownload::m_finished).wait(5000);
}

// Presses the download button and waits until the download has ended one way or the other.
void download(LXUpdateClass& d)
{
    // An ASSERT in a helper leaves only the helper, so the caller carries on and its own checks
    // have to notice the failure.
    ASSERT_TRUE(formWidget<QPushButton>(&d, "buttonUpdate")->isEnabled());
    formWidget<QPushButton>(&d, "buttonUpdate")->click();
    ASSERT_TRUE(d.m_fileReply());
    EXPECT_FALSE(formWidget<QPushButton>(&d, "buttonUpdate")->isEnabled());
    EXPECT_FALSE(formWidget<QPushButton>(&d, "buttonExit")->isEnabled());
    // Attaching the spy after the click loses nothing: the network reply is processed only in the
    // event loop, which first runs in the wait below.
    QSignalSpy finished(d.m_fileReply(), &UpdateDownload::m_finished);
    ASSERT_TRUE(finished.wait(10000));
}

int modeOf(const QString& path)
{
    struct stat st { };
    // lstat looks at a link itself and not at its target, so a link shows its own mode. A missing
    // file gives -1, which differs from every real mode.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions perms)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(bytes.size(), f.write(bytes));
    f.close();
    // Set after writing, so the final mode does not depend on the process's umask.
    ASSERT_TRUE(f.setPermissions(perms));
}

// Deliberately without the execute bit, like a freshly saved updater, so that a test can see
// whether the start made the file runnable.
constexpr QFile::Permissions OWNER_RW = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

TEST(UpdateDialog, FormAndStartState)
{
    UpdateWorld world;
    // The constructor already asks for the version, but the answer can only arrive in the event
    // loop. None runs in this test, so every check below sees the state before the answer.
    LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
    EXPECT_EQ(QStringLiteral("UpdateClass"), d.objectName());
    EXPECT_EQ(QStringLiteral("Lumentrax Internet Update"), d.windowTitle());
    EXPECT_EQ(QSize(412, 272), d.size());
    EXPECT_EQ(Qt::WindowModal, d.windowModality());
    EXPECT_FALSE(d.windowIcon().isNull());
    auto* grid = d.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(6, grid->spacing());
    EXPECT_EQ(QMargins(11, 11, 11, 11), grid->contentsMargins());
    struct Cell {
        QWidget* w;
        int row, column, columnSpan;
    };
    for (const Cell& c : {Cell{formWidget<QTextEdit>(&d, "editStatus"), 0, 0, 3},
             Cell{formWidget<QLabel>(&d, "label"), 1, 0, 1}, Cell{formWidget<QProgressBar>(&d, "progressBar"), 2, 0, 3},
             Cell{formWidget<QPushButton>(&d, "buttonUpdate"), 3, 0, 1},
             Cell{formWidget<QPushButton>(&d, "buttonExit"), 3, 2, 1}}) {
        // A widget that is not in the grid has index -1, for which Qt leaves the outputs
        // untouched. The start values of -1 and 0 then fail the comparison.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(c.w), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(c.row, row) << c.w->objectName().toStdString();
        EXPECT_EQ(c.column, column) << c.w->objectName().toStdString();
        EXPECT_EQ(c.columnSpan, columnSpan) << c.w->objectName().toStdString();
    }
    EXPECT_TRUE(formWidget<QTextEdit>(&d, "editStatus")->isReadOnly());
    EXPECT_EQ(48, formWidget<QTextEdit>(&d, "editStatus")->minimumHeight());
    EXPECT_EQ(QStringLiteral("Update progess:"), formWidget<QLabel>(&d, "label")->text());
    EXPECT_EQ(0, formWidget<QProgressBar>(&d, "progressBar")->value());
    EXPECT_FALSE(formWidget<QProgressBar>(&d, "progressBar")->isTextVisible());
    EXPECT_EQ(QStringLiteral("Download + Install"), formWidget<QPushButton>(&d, "buttonUpdate")->text());
    EXPECT_EQ(QStringLiteral("Exit Updater"), formWidget<QPushButton>(&d, "buttonExit")->text());
    EXPECT_EQ(140, formWidget<QPushButton>(&d, "buttonUpdate")->minimumWidth());
    EXPECT_EQ(140, formWidget<QPushButton>(&d, "buttonExit")->minimumWidth());
    EXPECT_FALSE(formWidget<QPushButton>(&d, "buttonUpdate")->isEnabled());
    EXPECT_TRUE(formWidget<QPushButton>(&d, "buttonExit")->isEnabled());
    // The download button is still off and only the two opening lines are there, as nothing is
    // known about the server's version yet.
    EXPECT_EQ(QStringList({QStringLiteral("Existing Lumentrax Version: 1.8.100"),
                  QStringLiteral("Looking for new version ...")}),
        statusLines(d));

    // Leaving through the Exit button has to count as a rejection, because an accepted dialog
    // means that an updater has been saved.
    formWidget<QPushButton>(&d, "buttonExit")->click();
    EXPECT_EQ(QDialog::Rejected, d.result());
}

TEST(VersionCheck, OnlyAWellFormedNewerVersionFileOffersAnUpdate)
{
    // One server answer and what both users of it must make of it: the silent check reports a
    // number, and the dialog shows lines and switches its button.
    struct Case {
        const char* name;
        TestHttpServer::Route route;
        int state;         // the silent check's answer
        QStringList lines; // the dialog's lines after its first two
        bool updateEnabled;
    };
    using R = TestHttpServer::Route;
    using M = TestHttpServer::Mode;
    // The %1 is filled with the size from the version file, in kB: ready.arg(3) ends in "(3 kB)".
    const QString ready = QStringLiteral("Ready to start Update. (%1 kB)");
    const QString none = QStringLiteral("No Update neccessary");
    const QString unknown = QStringLiteral("Error: Unknown error");
    // A version file must be exactly 12 bytes long, hence the cases with 11 and 13. In the
    // zero-byte case the literal \0009 is a zero followed by the digit 9, and the length is given
    // because the constructor would otherwise stop at that zero. The version then reads 1.8.1,
    // which is not newer than 1.8.100.
    const std::vector<Case> cases = {
        {"newer", R{200, versionFile("1.8.101", 2048)}, 1,
            {QStringLiteral("New Lumentrax Version: 1.8.101"), ready.arg(2048)}, true},
        {"much newer", R{200, versionFile("1.9.000", 3)}, 1,
            {QStringLiteral("New Lumentrax Version: 1.9.000"), ready.arg(3)}, true},
        {"equal", R{200, versionFile("1.8.100", 2048)}, 0, {QStringLiteral("New Lumentrax Version: 1.8.100"), none},
            false},
        {"older", R{200, versionFile("1.8.099", 2048)}, 0, {QStringLiteral("New Lumentrax Version: 1.8.099"), none},
            false},
        {"zero byte at offset 5", R{200, QByteArray("1.8.1\0009\0\0\x08\0\0", 12)}, 0,
            {QStringLiteral("New Lumentrax Version: 1.8.1"), none}, false},
        // Server texts are shown as they are, never as markup.
        {"markup", R{200, versionFile("<b>2.0", 1)}, 1, {QStringLiteral("New Lumentrax Version: <b>2.0"), ready.arg(1)},
            true},
        {"11 bytes", R{200, versionFile("1.8.101", 2048).left(11)}, 0, {unknown}, false},
        {"13 bytes", R{200, versionFile("1.8.101", 2048) + '\0'}, 0, {unknown}, false},
        {"far too long", R{200, QByteArray(100000, '1')}, 0, {unknown}, false},
        {"404", R{404, "gone"}, 0, {QStringLiteral("Error: The server answered with HTTP status 404 Not Found.")},
            false},
        {"500", R{500, versionFile("1.8.101", 2048)}, 0,
            {QStringLiteral("Error: The server answered with HTTP status 500 Internal Server Error.")}, false},
        // A status outside 2xx that the toolkit takes without an error of its own.
        {"304", R{304, versionFile("1.8.101", 2048)}, 0,
            {QStringLiteral("Error: The server answered with HTTP status 304 Not Modified.")}, false},
        {"301 without a target", R{301, versionFile("1.8.101", 2048)}, 0,
            {QStringLiteral("Error: The server answered with HTTP status 301 Moved Permanently.")}, false},
        // Redirects are followed on any host, the version file judged by its form alone.
        {"301 to another path", R{301, "moved", M::Send, 20, "/moved/version.upd"}, 1,
            {QStringLiteral("New Lumentrax Version: 1.8.102"), ready.arg(7)}, true},
        {"302 to another server", R{302, "", M::Send, 20, "OTHER/lumentrax/version.upd"}, 1,
            {QStringLiteral("New Lumentrax Version: 1.8.103"), ready.arg(9)}, true},
        {"5 redirects", R{307, "", M::Send, 20, "/hop/1"}, 1,
            {QStringLiteral("New Lumentrax Version: 1.8.102"), ready.arg(7)}, true},
        {"6 redirects", R{307, "", M::Send, 20, "/hop/0"}, 0,
            {QStringLiteral("Error: The server redirected the request more than 5 times.")}, false},
        {"redirect loop", R{302, "", M::Send, 20, "/lumentrax/version.upd"}, 0,
            {QStringLiteral("Error: The server redirected the request more than 5 times.")}, false},
        {"redirect to ftp", R{302, "", M::Send, 20, "ftp://127.0.0.1/lumentrax/version.upd"}, 0,
            {QStringLiteral("Error: The server redirected the request to an address that is not an http address.")},
            false},
        {"stall", R{200, versionFile("1.8.101", 2048), M::Stall}, 0,
            {QStringLiteral("Error: The server sent no data for %1 s.").arg(QLocale().toString(0.3))}, false},
    };
    // The second server of the redirects.
    TestHttpServer other;
    // Its version 1.8.103 differs from those on the first server, so the line in the dialog tells
    // which server the answer came from.
    other.serve(VERSION_PATH, versionFile("1.8.103", 9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateWorld world;
        TestHttpServer::Route route = c.route;
        // The other server's address is known only at run time, so the table holds the word OTHER
        // in its place. Locations without that word stay as they are.
        route.location.replace("OTHER", other.base().toLatin1());
        world.server.route(VERSION_PATH, route);
        world.server.serve("/moved/version.upd", versionFile("1.8.102", 7));
        // /hop/0 to /hop/4, then the file: five redirects from /hop/1, six from /hop/0.
        for (int i = 0; i < 5; ++i)
            world.server.route("/hop/" + QByteArray::number(i),
                R{307, "hop", M::Send, 20,
                    i < 4 ? "/hop/" + QByteArray::number(i + 1) : QByteArray("/moved/version.upd")});

        // The silent check and the dialog each send a request of their own to the same server and
        // must agree in their verdict. The spy is in place before any event loop runs, so it
        // cannot miss the signal.
        WebUpdateClass check(CURRENT, world.source());
        QSignalSpy ready(&check, &WebUpdateClass::m_webUpdateReady);
        LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
        ASSERT_TRUE(ready.wait(5000));
        // The wait above ends with the silent check's answer; the dialog's may have come in the
        // same loop or may still be on its way.
        waitForVersion(d);

        ASSERT_EQ(1, ready.size());
        EXPECT_EQ(c.state, ready.at(0).at(0).toInt());
        const QStringList lines = statusLines(d).mid(2);
        // Compared as one joined std::string so that a failure prints readable text instead of raw
        // objects.
        EXPECT_EQ(c.lines.join(QLatin1Char('\n')).toStdString(), lines.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(c.updateEnabled, formWidget<QPushButton>(&d, "buttonUpdate")->isEnabled());
        EXPECT_TRUE(formWidget<QPushButton>(&d, "buttonExit")->isEnabled());
        // Finding a newer version must not fetch the updater; that takes a press on the button.
        EXPECT_EQ(0, world.server.hits(UPDATER_PATH));
    }
}

TEST(UpdateDownload, AGenuineNewerUpdaterIsSavedOwnerOnlyAndTheDialogAccepted)
{
    UpdateWorld world;
    const QByteArray genuine = world.genuine();
    world.server.serve(UPDATER_PATH, genuine);
    // An earlier updater of that name is replaced.
    writeFile(world.updater, "old", OWNER_RW | QFile::ReadOther);

    // The dialog gets its version answer first, since the download button is enabled only by a
    // newer version.
    LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
    waitForVersion(d);
    download(d);

    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ(QStringLiteral("Update successful..."), statusLines(d).last());
    // The bar's maximum is not assumed to be 100; it only has to be reached.
    EXPECT_EQ(
        formWidget<QProgressBar>(&d, "progressBar")->maximum(), formWidget<QProgressBar>(&d, "progressBar")->value());
    // Exactly one box, and it announces the close: the dialog itself ends nothing but returns
    // Accepted to its caller.
    ASSERT_EQ(1, world.prompter.shown.size());
    EXPECT_EQ(QStringLiteral("information"), world.prompter.shown.at(0).kind);
    EXPECT_EQ(QStringLiteral("Lumentrax Update"), world.prompter.shown.at(0).title);
    EXPECT_EQ(QStringLiteral("Lumentrax will be closed to perform the update!"), world.prompter.shown.at(0).text);

    QFile saved(world.updater);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(genuine, saved.readAll());
    EXPECT_EQ(0600, modeOf(world.updater)); // not runnable before the final check
    EXPECT_EQ(QStringList({QStringLiteral("LumentraxUpdate.exe")}),
        QDir(world.saveDir).entryList(QDir::Files | QDir::Hidden)); // no temporary file left
    // Downloading and saving must not start the program; that is left to the hand-over.
    EXPECT_TRUE(world.ran(0).isEmpty());
}

TEST(UpdateDownload, EveryOtherUpdaterOrServerFailureIsRefusedWithItsReasonAndNothingSaved)
{
    const TestSigningKey other = TestSigningKey::generate();
    struct Case {
        const char* name;
        // A function rather than a finished route, because the genuine updater has to be signed
        // with the key of the world that each round creates anew.
        std::function<TestHttpServer::Route(const UpdateWorld&)> route;
        QString error;  // the line after "Error: "; empty: the toolkit's text, checked for the reason
        QString reason; // for the toolkit's texts
        bool keyless = false;
    };
    using R = TestHttpServer::Route;
    using M = TestHttpServer::Mode;
    const QString badSignature = QStringLiteral("The updater's signature is not valid; it was not saved.");
    // The reasons fall into groups: missing or wrong signature, genuine but not newer, no key to
    // check with, and failures of the transfer itself. The version file says 1.8.101 in every
    // case, so a replayed older updater gets past the version check and must be caught by the
    // version signed into the file.
    const std::vector<Case> cases = {
        {"unsigned",
            [](const UpdateWorld&) {
                return R{200, markerProgram()};
            },
            QStringLiteral("The updater is not signed; it was not saved."), {}},
        {"bit flipped",
            [](const UpdateWorld& w) {
                // One flipped bit near the start of the program, with length and trailer
                // unchanged, must be enough to break the signature.
                QByteArray b = w.genuine();
                b[100] = char(b[100] ^ 0x04);
                return R{200, b};
            },
            badSignature, {}},
        {"signed by another key",
            [&other](const UpdateWorld&) {
                return R{200, signUpdater(markerProgram(), "1.8.101", other)};
            },
            badSignature, {}},
        {"replay of an older genuine updater",
            [](const UpdateWorld& w) {
                return R{200, w.genuine("1.8.099")};
            },
            QStringLiteral("The updater is version 1.8.099, which is not newer than this version; it was not saved."),
            {}},
        {"replay of this version's updater",
            [](const UpdateWorld& w) {
                return R{200, w.genuine("1.8.100")};
            },
            QStringLiteral("The updater is version 1.8.100, which is not newer than this version; it was not saved."),
            {}},
        {"no key in the settings",
            [](const UpdateWorld& w) {
                return R{200, w.genuine()};
            },
            QStringLiteral("No update key is set in the settings, so the updater cannot be checked; it was not saved."),
            {}, true},
        {"too large",
            [](const UpdateWorld& w) {
                // The payload alone fills the 64 KiB allowed below, so the signature trailer
                // pushes the file over the limit. The file is genuine, which leaves the size as
                // the reason.
                return R{200, signUpdater(QByteArray(64 * 1024, 'x'), "1.8.101", w.maker)};
            },
            QStringLiteral("The download is larger than 64 KiB."), {}},
        {"404",
            [](const UpdateWorld&) {
                return R{404, "gone"};
            },
            QStringLiteral("The server answered with HTTP status 404 Not Found."), {}},
        {"500",
            [](const UpdateWorld& w) {
                return R{500, w.genuine()};
            },
            QStringLiteral("The server answered with HTTP status 500 Internal Server Error."), {}},
        // A redirect leads anywhere; the signature still decides.
        {"unsigned behind a redirect",
            [](const UpdateWorld&) {
                return R{302, "", M::Send, 20, "/elsewhere/LumentraxUpdate.exe"};
            },
            QStringLiteral("The updater is not signed; it was not saved."), {}},
        {"stall",
            [](const UpdateWorld& w) {
                return R{200, w.genuine(), M::Stall};
            },
            QStringLiteral("The server sent no data for %1 s.").arg(QLocale().toString(0.3)), {}},
        {"trickle",
            [](const UpdateWorld& w) {
                // Bytes keep coming, so the 300 ms idle limit does not end it; the limit of 1.5 s
                // for the whole download does.
                return R{200, w.genuine(), M::Trickle, 20};
            },
            QStringLiteral("The download took longer than %1 s.").arg(QLocale().toString(1.5)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateWorld world;
        world.server.route(UPDATER_PATH, c.route(world));
        world.server.serve("/elsewhere/LumentraxUpdate.exe", markerProgram());
        DownloadLimits limits = quickLimits();
        // A small limit keeps the oversized case quick; the default would need more than 64 MiB.
        limits.maxBytes = 64 * 1024;
        UpdateSource source = world.source(limits);
        // Only the key is emptied. The same genuine updater would be accepted with the key in
        // place, so a missing key must refuse and not skip the check.
        if (c.keyless)
            source.key.clear();

        LXUpdateClass d(nullptr, CURRENT, world.saveDir, source);
        waitForVersion(d);
        download(d);

        const QString line = statusLines(d).last();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(QStringLiteral("Error: ") + c.error, line);
        } else {
            EXPECT_TRUE(line.startsWith(QStringLiteral("Error: "))) << line.toStdString();
            EXPECT_TRUE(line.contains(c.reason)) << line.toStdString();
        }
        // After a refusal the user can only leave: Exit is enabled again, while the download is
        // not offered a second time.
        EXPECT_NE(QDialog::Accepted, d.result());
        EXPECT_TRUE(formWidget<QPushButton>(&d, "buttonExit")->isEnabled());
        EXPECT_FALSE(formWidget<QPushButton>(&d, "buttonUpdate")->isEnabled());
        // The refusal stands in the status lines alone; the message box is kept for a failed save
        // and for the announced close.
        EXPECT_TRUE(world.prompter.shown.isEmpty());
        // Hidden files are included so that a forgotten temporary file would show.
        EXPECT_TRUE(QDir(world.saveDir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // An optional picture of the refused state: it is saved only when LX_GRAB_DIR names a
        // directory, and the test's result does not depend on it.
        if (QString::fromLatin1(c.name) == QLatin1String("bit flipped") && qEnvironmentVariableIsSet("LX_GRAB_DIR")) {
            d.show();
            QTest::qWait(50);
            d.grab().save(qEnvironmentVariable("LX_GRAB_DIR") + QStringLiteral("/update-refused.png"));
        }
    }
}

TEST(UpdateDownload, AGenuineUpdaterBehindRedirectsToAnotherServerIsSaved)
{
    UpdateWorld world;
    TestHttpServer mirror;
    const QByteArray genuine = world.genuine();
    mirror.serve("/files/update.bin", genuine);
    // The way leads from the first server to the mirror's /mirror and from there, by a location
    // without a host, to /files/update.bin. The second location must therefore be resolved against
    // the mirror and not against the first server.
    world.server.route(UPDATER_PATH,
        TestHttpServer::Route{301, "moved", TestHttpServer::Mode::Send, 20, mirror.base().toLatin1() + "/mirror"});
    mirror.route("/mirror", TestHttpServer::Route{302, "", TestHttpServer::Mode::Send, 20, "/files/update.bin"});

    LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
    waitForVersion(d);
    download(d);
    EXPECT_EQ(QDialog::Accepted, d.result());
    // One hit shows that the bytes were fetched from the mirror, and only once.
    EXPECT_EQ(1, mirror.hits("/files/update.bin"));
    QFile saved(world.updater);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(genuine, saved.readAll()); // the file alone, nothing of the redirects' bodies
}

TEST(UpdateDownload, AnUpdaterExactlyAtTheSizeLimitIsTaken)
{
    UpdateWorld world;
    DownloadLimits limits = quickLimits();
    limits.maxBytes = 64 * 1024;
    // Signing appends a trailer of TRAILER_SIZE bytes, so the payload is shortened by that much
    // and the signed file has exactly 65536 bytes. Together with the "too large" case this fixes
    // the limit as inclusive.
    const QByteArray atLimit = signUpdater(QByteArray(64 * 1024 - TRAILER_SIZE, 'x'), "1.8.101", world.maker);
    ASSERT_EQ(limits.maxBytes, atLimit.size());
    world.server.serve(UPDATER_PATH, atLimit);
    LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source(limits));
    waitForVersion(d);
    download(d);
    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ(64 * 1024, QFileInfo(world.updater).size());
    // The real defaults are checked here because the other tests run with shortened ones: 64 MiB,
    // 30 seconds without data and 150 seconds in all.
    EXPECT_EQ(qint64(64) * 1024 * 1024, DownloadLimits().maxBytes);
    EXPECT_EQ(30000, DownloadLimits().idleMs);
    EXPECT_EQ(150000, DownloadLimits().totalMs);
}

TEST(UpdateDownload, AnUnwritableSaveDirectoryShowsTheBoxAndLeavesBothButtonsDisabled)
{
    UpdateWorld world;
    world.server.serve(UPDATER_PATH, world.genuine());
    // A directory below a regular file can be neither created nor written, even as root.
    writeFile(world.dir.filePath(QStringLiteral("file")), "x", OWNER_RW);
    // The download itself succeeds and the signature is valid; only the saving can fail.
    LXUpdateClass d(nullptr, CURRENT, world.dir.filePath(QStringLiteral("file/settings")), world.source());
    waitForVersion(d);
    download(d);

    ASSERT_EQ(1, world.prompter.shown.size());
    EXPECT_EQ(QStringLiteral("information"), world.prompter.shown.at(0).kind);
    EXPECT_EQ(QStringLiteral("Lumentrax Update"), world.prompter.shown.at(0).title);
    EXPECT_TRUE(world.prompter.shown.at(0).text.startsWith(QStringLiteral("Unable to save update! ")));
    // The text has to go on after the fixed beginning, so that the user also learns a reason.
    EXPECT_GT(world.prompter.shown.at(0).text.size(), QStringLiteral("Unable to save update! ").size());
    EXPECT_NE(QDialog::Accepted, d.result());
    // Unlike after a refused updater, Exit stays off here too, so neither button is left to press.
    EXPECT_FALSE(formWidget<QPushButton>(&d, "buttonExit")->isEnabled());
    EXPECT_FALSE(formWidget<QPushButton>(&d, "buttonUpdate")->isEnabled());
}

// A link at the updater's name, to a file or to nothing, is refused as the start refuses it:
// nothing is written through it.
TEST(UpdateDownload, ALinkAtTheUpdaterNameIsRefused)
{
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "link to nothing" : "link to a file");
        UpdateWorld world;
        world.server.serve(UPDATER_PATH, world.genuine());
        const QString victim = world.dir.filePath(QStringLiteral("victim"));
        if (!dangling)
            writeFile(victim, "someone else's file", OWNER_RW);
        // The arguments are target first, then the link's name. With the dangling variant the
        // target does not exist, and a write through the link would create it.
        ASSERT_TRUE(QFile::link(victim, world.updater));
        LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
        waitForVersion(d);
        download(d);

        ASSERT_EQ(1, world.prompter.shown.size());
        EXPECT_EQ(QStringLiteral("Unable to save update! Not a regular file"), world.prompter.shown.at(0).text);
        EXPECT_NE(QDialog::Accepted, d.result());
        // The link has to be still there: replacing it with the genuine file would count as a
        // failure too.
        EXPECT_TRUE(QFileInfo(world.updater).isSymLink());
        if (dangling) {
            EXPECT_FALSE(QFileInfo::exists(victim)) << "the link's target was created";
        } else {
            QFile f(victim);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QByteArray("someone else's file"), f.readAll()) << "written through the link";
        }
        // QDir::System is needed because Qt otherwise leaves links without a target out of the
        // list. The link is then the single entry, so no temporary file was left either.
        EXPECT_EQ(QStringList({QStringLiteral("LumentraxUpdate.exe")}),
            QDir(world.saveDir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

TEST(UpdateDownload, ClosingTheDialogDuringTheDownloadEndsIt)
{
    UpdateWorld world;
    world.server.serve(UPDATER_PATH, world.genuine());
    LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
    waitForVersion(d);
    // Clicked directly, because download() would wait for the end of the transfer and leave
    // nothing to interrupt.
    formWidget<QPushButton>(&d, "buttonUpdate")->click();
    d.reject(); // the window control, while the reply is on its way
    // Gives a reply that is still under way time to arrive. If it were handled after the
    // rejection, a box or a saved file would show below.
    QTest::qWait(300);
    EXPECT_EQ(QDialog::Rejected, d.result());
    EXPECT_TRUE(world.prompter.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(world.updater));
}

TEST(HandOver, AGenuineUpdaterRunsOnceFromItsCheckedBytesAndNothingElseRuns)
{
    UpdateWorld world;
    const QString key = world.maker.publicBase64();

    // Through the dialog, as the program does it.
    world.server.serve(UPDATER_PATH, world.genuine());
    {
        // The block destroys the dialog before the hand-over, so what follows relies only on the
        // saved file and the key.
        LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
        waitForVersion(d);
        download(d);
        ASSERT_EQ(QDialog::Accepted, d.result());
    }
    appVal = 0;
    // Without the armed flag even a genuine updater stays untouched, which the unchanged mode 0600
    // confirms.
    EXPECT_FALSE(lxHandOver(world.saveDir, key));
    EXPECT_EQ(0600, modeOf(world.updater));
    appVal = APPVAL_START_UPDATER;
    EXPECT_TRUE(lxHandOver(world.saveDir, key));
    // The execute bit comes only with the passed check. The program's last 8 bytes read LXUPSIG1,
    // so the signed file was run, and argc=1 means that it got no argument besides its name.
    EXPECT_EQ(0700, modeOf(world.updater));
    EXPECT_EQ(QStringList({QStringLiteral("LXUPSIG1 argc=1")}), world.ran(1));
    // A second start would add a line; the pause gives it time to appear.
    QTest::qWait(100);
    EXPECT_EQ(QStringList({QStringLiteral("LXUPSIG1 argc=1")}), world.ran(1));
}

TEST(HandOver, AFileThatIsNotTheCheckedGenuineUpdaterIsNeitherMadeRunnableNorStarted)
{
    const TestSigningKey other = TestSigningKey::generate();
    struct Case {
        const char* name;
        // Puts something at the updater's path. The world is passed in because the path, the key
        // and the directory differ in each round.
        std::function<void(const UpdateWorld&)> place;
        UpdaterStart result;
    };
    // The bytes are captured by value, since the returned function is called long after this one
    // has ended.
    const auto plain = [](const QByteArray& bytes) {
        return [bytes](const UpdateWorld& w) { writeFile(w.updater, bytes, OWNER_RW); };
    };
    const std::vector<Case> cases = {
        {"missing", [](const UpdateWorld&) {}, UpdaterStart::Unreadable},
        {"unsigned", plain(markerProgram()), UpdaterStart::NotAuthentic},
        {"bit flipped",
            [](const UpdateWorld& w) {
                QByteArray b = w.genuine();
                // Counted from the end here, while the download test flips a bit near the start.
                b[b.size() - 100] = char(b[b.size() - 100] ^ 0x10);
                writeFile(w.updater, b, OWNER_RW);
            },
            UpdaterStart::NotAuthentic},
        {"signed by another key",
            [&other](const UpdateWorld& w) {
                writeFile(w.updater, signUpdater(markerProgram(), "1.8.101", other), OWNER_RW);
            },
            UpdaterStart::NotAuthentic},
        {"older genuine (replay)", [](const UpdateWorld& w) { writeFile(w.updater, w.genuine("1.8.099"), OWNER_RW); },
            UpdaterStart::NotAuthentic},
        {"link to a genuine updater",
            [](const UpdateWorld& w) {
                // The target is genuine and would start under its own name; it is the link that
                // gets refused, and as unreadable.
                const QString real = w.dir.filePath(QStringLiteral("real.exe"));
                writeFile(real, w.genuine(), OWNER_RW);
                ASSERT_TRUE(QFile::link(real, w.updater));
            },
            UpdaterStart::Unreadable},
        {"pipe", [](const UpdateWorld& w) { ASSERT_EQ(0, ::mkfifo(QFile::encodeName(w.updater).constData(), 0600)); },
            UpdaterStart::NotRegular},
        {"directory", [](const UpdateWorld& w) { ASSERT_TRUE(QDir().mkpath(w.updater)); }, UpdaterStart::NotRegular},
        {"above 64 MiB",
            [](const UpdateWorld& w) {
                writeFile(w.updater, w.genuine(), OWNER_RW);
                // One byte over the limit. The resize makes the file long without writing 64 MiB,
                // and the size has to be noticed before the signature is looked at, as the
                // expected result differs.
                ASSERT_TRUE(QFile(w.updater).resize(qint64(64) * 1024 * 1024 + 1)); // sparse
            },
            UpdaterStart::TooLarge},
        // Genuine but not a program: checked, made runnable, and the failed start reported.
        {"genuine non-program",
            [](const UpdateWorld& w) { writeFile(w.updater, signUpdater("just data", "1.8.101", w.maker), OWNER_RW); },
            UpdaterStart::StartFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateWorld world;
        c.place(world);
        // -1 when nothing was placed, so the comparison below also proves that the missing file
        // was not created.
        const int modeBefore = modeOf(world.updater);
        // Converted to int so that a failure prints plain numbers.
        EXPECT_EQ(int(c.result), int(lxStartVerifiedUpdater(world.updater, world.maker.publicBase64(), CURRENT)));
        // The genuine file that is not a program is left out, because it passes the check and is
        // made runnable before its start fails.
        if (c.result != UpdaterStart::StartFailed) {
            EXPECT_EQ(modeBefore, modeOf(world.updater));
        }
        EXPECT_TRUE(world.ran(0).isEmpty());
    }
    QTest::qWait(100);
}

TEST(HandOver, AnUpdaterReplacedAfterTheDownloadOrDuringTheStartIsCaught)
{
    // Replaced on disk between the dialog's check and the start: the start checks again.
    {
        UpdateWorld world;
        world.server.serve(UPDATER_PATH, world.genuine());
        LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
        waitForVersion(d);
        download(d);
        ASSERT_EQ(QDialog::Accepted, d.result());
        const QString imposter = world.dir.filePath(QStringLiteral("imposter"));
        // The added word is 8 characters long and would appear in the marker if this file ran. It
        // already has the execute bit, so a missing permission cannot be what stops it.
        writeFile(imposter, markerProgram() + "IMPOSTER", OWNER_RW | QFile::ExeOwner);
        ASSERT_TRUE(
            ::rename(QFile::encodeName(imposter).constData(), QFile::encodeName(world.updater).constData()) == 0);
        appVal = APPVAL_START_UPDATER;
        // The download's check says nothing about the file now on disk. The armed flag lets the
        // hand-over begin, and its own check has to turn the replaced file down.
        EXPECT_FALSE(lxHandOver(world.saveDir, world.maker.publicBase64()));
        QTest::qWait(100);
        EXPECT_TRUE(world.ran(0).isEmpty());
    }
    // Replaced after the check, just before the start: the checked bytes run, not the new name.
    {
        UpdateWorld world;
        writeFile(world.updater, world.genuine(), OWNER_RW);
        const QString imposter = world.dir.filePath(QStringLiteral("imposter"));
        writeFile(imposter, markerProgram() + "IMPOSTER", OWNER_RW | QFile::ExeOwner);
        int starts = 0;
        // The last argument replaces the step that starts the program. It is called after the
        // check with the open file and its path, which allows the swap at exactly this moment;
        // then it starts the program in the normal way.
        const UpdaterStart result = lxStartVerifiedUpdater(
            world.updater, world.maker.publicBase64(), CURRENT, [&](int fd, const QString& path) {
                ++starts;
                EXPECT_EQ(0, ::rename(QFile::encodeName(imposter).constData(), QFile::encodeName(path).constData()));
                return lxExecDetached(fd, path);
            });
        EXPECT_EQ(int(UpdaterStart::Started), int(result));
        // Proves that the swap really took place, since otherwise the marker line below would show
        // nothing new.
        EXPECT_EQ(1, starts);
        // LXUPSIG1 and not IMPOSTER: the start goes by the open file descriptor, which still
        // refers to the checked file after its name has been given to another.
        EXPECT_EQ(QStringList({QStringLiteral("LXUPSIG1 argc=1")}), world.ran(1));
    }
}

TEST(UpdateWindow, TheSilentCheckAsksAndTheConfirmedUpdateArmsTheHandOverAndCloses)
{
    TempSettings settings;
    UpdateWorld world;
    world.server.serve(UPDATER_PATH, world.genuine());

    // The braces matter: with QString() in their place the line would declare a function and
    // create no window.
    LumentraxClass w(QString{});
    invoke(w, "s_english");
    // Points the window at the local server and the test's key; without this it would use the
    // address and key from its settings.
    w.m_setUpdateSource(world.server.base(), world.maker.publicBase64());

    // Option off: no request at start.
    formWidget<QAction>(&w, "actionAutoUpdate")->setChecked(false);
    w.m_checkUpdate();
    EXPECT_EQ(nullptr, w.m_versionCheck());
    // A request sent by mistake would need the event loop to get out, so the loop runs for a
    // moment before the hits are counted.
    QTest::qWait(50);
    EXPECT_EQ(0, world.server.hits(VERSION_PATH));

    // Option on, the question answered No: nothing is downloaded, the check object goes.
    formWidget<QAction>(&w, "actionAutoUpdate")->setChecked(true);
    w.m_checkUpdate();
    // A QPointer becomes null when its object is deleted, so the test can wait for the check
    // object to go without touching freed memory.
    QPointer<QObject> check = w.m_versionCheck();
    ASSERT_TRUE(check);
    // The scripted answer has to be there before the event loop runs, as the question comes up
    // inside the wait below.
    world.prompter.buttons = {QMessageBox::No};
    QTRY_VERIFY_WITH_TIMEOUT(!check, 5000);
    ASSERT_EQ(1, world.prompter.shown.size());
    EXPECT_EQ(QStringLiteral("question"), world.prompter.shown.at(0).kind);
    EXPECT_EQ(QStringLiteral("Lumentrax Update"), world.prompter.shown.at(0).title);
    EXPECT_EQ(QStringLiteral("A new version is available - Start update?"), world.prompter.shown.at(0).text);
    EXPECT_EQ(nullptr, w.m_versionCheck());
    EXPECT_EQ(0, world.server.hits(UPDATER_PATH));
    EXPECT_EQ(0u, appVal);

    // Yes: the modal update dialog downloads, saves, accepts; the window closes armed.
    world.prompter.shown.clear();
    world.prompter.buttons = {QMessageBox::Yes};
    bool sawDialog = false;
    QTimer driver;
    // The update dialog is modal and runs its own event loop, so the test's code stands still
    // meanwhile. Only a timer can press the button, and it looks every 20 ms because it cannot
    // know when the dialog opens or the version answer enables it.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* d = qobject_cast<LXUpdateClass*>(QApplication::activeModalWidget());
        if (!d)
            return;
        sawDialog = true;
        if (formWidget<QPushButton>(d, "buttonUpdate")->isEnabled())
            formWidget<QPushButton>(d, "buttonUpdate")->click();
    });
    QTimer watchdog;
    // Fires once after ten seconds and rejects a dialog that is still open, so a stuck download
    // ends as a failed check and not as a hanging test.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<LXUpdateClass*>(QApplication::activeModalWidget()))
            d->reject();
    });
    driver.start(20);
    watchdog.start(10000);
    w.m_checkUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 10000);
    // The timer looks at whatever modal widget is active, so it is stopped before the rest of the
    // test.
    driver.stop();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(APPVAL_START_UPDATER, appVal);
    EXPECT_EQ(1, world.server.hits(UPDATER_PATH));
    // The list was cleared before, so these are the question and then the announcement of the
    // close.
    ASSERT_EQ(2, world.prompter.shown.size());
    EXPECT_EQ(QStringLiteral("Lumentrax will be closed to perform the update!"), world.prompter.shown.at(1).text);
    // The hand-over below looks for the updater in this directory, so it has to be the place where
    // the dialog saved it.
    EXPECT_EQ(w.m_getSettingsDir(), QFileInfo(settings.iniPath()).absolutePath());

    // After the loop the program hands over to the saved updater, once.
    EXPECT_TRUE(lxHandOver(w.m_getSettingsDir(), w.m_updateKey()));
    EXPECT_EQ(QStringList({QStringLiteral("LXUPSIG1 argc=1")}), world.ran(1));
}

namespace {
// A small controller CSV export to import.
QString writeControllerCsv(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Haus.csv"));
    // Forty readings, ten minutes apart, with hour and minute taken from k. For k = 0 the row is
    // 10:00:00 with 18.5 and 50; for k = 39 it is 16:30:00 with 22.5 and 59.
    QByteArray bytes("Haus\nZeit;Temperatur;Feuchte\n");
    for (int k = 0; k < 40; ++k)
        bytes += "24.02.2023 1" + QByteArray::number(k / 6) + ":" + QByteArray::number(k % 6) + "0:00;"
            + QByteArray::number(18 + k % 5) + ".5;5" + QByteArray::number(k % 10) + "\n";
    QFile f(path);
    // EXPECT is used because ASSERT needs a function without a return value. Writing happens only
    // if opening succeeded.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return path;
}

// Calls act once, when the first progress dialog shows: its job is then on the stack.
class DuringJob : public QObject {
public:
    std::function<void()> act;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees every event of the application, so the cheap test whether anything is
        // left to do comes first.
        if (act && event->type() == QEvent::Show && qobject_cast<ProgressDialogClass*>(watched)) {
            // The action is taken out before it runs: it processes events itself, which come back
            // through this filter, and a second dialog would otherwise start it again. The
            // explicit null is needed because a moved-from function is in no defined state.
            const std::function<void()> now = std::move(act);
            act = nullptr;
            now();
        }
        // False lets the event pass, so the progress dialog is shown as usual.
        return false;
    }
};

int questionsTitled(const ScriptedPrompter& prompter, const QString& title)
{
    int n = 0;
    // Only questions with exactly this title count; information boxes with the same title, such as
    // the announced close, are left out.
    for (const auto& shown : prompter.shown)
        n += shown.kind == QLatin1String("question") && shown.title == title ? 1 : 0;
    return n;
}
} // namespace

// The silent check's answer arrives while a job or a modal dialog runs: its question and the
// update dialog, which closes the window and with it the project, wait until they have ended,
// and then run from the main loop. Before, the close deleted the chart object under the
// running import or dialog.
TEST(UpdateWindow, TheAnswerDuringAJobOrAModalDialogWaitsForTheMainLoop)
{
    // One moment at which the answer can arrive. The command blocks until its dialog or job has
    // ended, so answer() is called from inside it.
    struct Case {
        const char* name;
        bool projectFirst; // a project open before the answer
        // Runs the command; answer() is to be called at the moment the answer should arrive.
        std::function<void(LumentraxClass&, const std::function<void()>& answer)> command;
    };
    const std::vector<Case> cases = {
        {"during an import", false,
            [](LumentraxClass& w, const std::function<void()>& answer) {
                DuringJob during;
                during.act = answer;
                // Installed on the application, as the progress dialog does not exist yet and
                // cannot be watched by itself.
                qApp->installEventFilter(&during);
                // Arranged before the trigger, because the trigger returns only after the import
                // dialog has been dealt with.
                onModal<ImportDialogClass>(
                    [](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportCSV")->click(); });
                formWidget<QAction>(&w, "actionNew")->trigger();
                qApp->removeEventFilter(&during);
                // The filter empties act when it fires, so a function that is still there means
                // that the answer never fell into a job.
                EXPECT_FALSE(during.act) << "no job ran";
            }},
        {"during a chart dialog", true,
            [](LumentraxClass& w, const std::function<void()>& answer) {
                // The answer arrives while the dialog is open, and the dialog is used once more
                // afterwards. That fails if the update has closed the project underneath it.
                onModal<SettingsDialogClass>([answer](SettingsDialogClass* d) {
                    answer();
                    d->accept();
                });
                formWidget<QAction>(&w, "actionSettings")->trigger();
            }},
        {"during New Project's import-type dialog", false,
            [](LumentraxClass& w, const std::function<void()>& answer) {
                // Here no project and no job exist yet when the answer comes; the click then goes
                // on to the import.
                onModal<ImportDialogClass>([answer](ImportDialogClass* d) {
                    answer();
                    formWidget<QToolButton>(d, "buttonImportCSV")->click();
                });
                formWidget<QAction>(&w, "actionNew")->trigger();
            }},
    };
    const QString updateTitle = QStringLiteral("Lumentrax Update");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempSettings settings;
        UpdateWorld world;
        world.server.serve(UPDATER_PATH, world.genuine());
        // The server holds the version answer back until release() is called, which lets the test
        // choose the moment of its arrival.
        world.server.route(
            VERSION_PATH, TestHttpServer::Route{200, versionFile("1.8.101", 2048), TestHttpServer::Mode::Hold});
        QTemporaryDir dir;
        const QString csv = writeControllerCsv(dir);
        world.prompter.fileNames = QStringList{csv};

        auto w = std::make_unique<LumentraxClass>(QString{});
        invoke(*w, "s_english");
        w->m_setUpdateSource(world.server.base(), world.maker.publicBase64());
        if (c.projectFirst) {
            onModal<ImportDialogClass>(
                [](ImportDialogClass* d) { formWidget<QToolButton>(d, "buttonImportCSV")->click(); });
            // This import ends before the version check begins, so the project is simply there
            // when the answer comes.
            formWidget<QAction>(w, "actionNew")->trigger();
            ASSERT_NE(nullptr, w->m_chart());
            world.prompter.fileNames = QStringList{csv};
            QTest::qWait(10); // the import's progress dialog goes
        }
        formWidget<QAction>(w, "actionAutoUpdate")->setChecked(true);
        w->m_checkUpdate();
        // The spy below needs the concrete type for its signal; the window hands out the check as
        // a plain object.
        auto* check = qobject_cast<WebUpdateClass*>(w->m_versionCheck());
        ASSERT_NE(nullptr, check);
        // The request has to be at the server before the command begins; a release with nothing
        // held would not deliver the answer at the chosen moment.
        QTRY_COMPARE_WITH_TIMEOUT(world.server.held(VERSION_PATH), 1, 5000);

        // The update question Yes; the save question at the close No.
        world.prompter.buttons = {QMessageBox::Yes, QMessageBox::No};
        bool answered = false;
        // Lets the held answer through and waits for the check's signal from inside the running
        // command. At that point the update must stand in the gate's queue, with one entry waiting
        // and no question asked.
        const auto answer = [&] {
            QSignalSpy ready(check, &WebUpdateClass::m_webUpdateReady);
            world.server.release(VERSION_PATH);
            ASSERT_TRUE(ready.wait(5000));
            answered = true;
            EXPECT_EQ(1, RunningJob::gate().waiting());
            EXPECT_EQ(0, questionsTitled(world.prompter, updateTitle));
        };
        // Presses Download in the update dialog whenever one runs, so that a dialog opened too
        // early shows as a failure rather than as a test that waits for ever.
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<LXUpdateClass*>(QApplication::activeModalWidget())) {
                if (formWidget<QPushButton>(d, "buttonUpdate")->isEnabled())
                    formWidget<QPushButton>(d, "buttonUpdate")->click();
            }
        });
        driver.start(20);
        c.command(*w, answer);
        // A failed ASSERT inside the lambda leaves only the lambda, so the flag is what tells here
        // whether it ran to its end.
        ASSERT_TRUE(answered);
        // The command has finished its work: the project is open, the window is visible and the
        // question still has not been asked.
        ASSERT_NE(nullptr, w->m_chart()) << "the command's project is there";
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(0, questionsTitled(world.prompter, updateTitle));

        // Back in the main loop: asked, downloaded, the project closed and the window too.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);
        driver.stop();
        EXPECT_EQ(1, questionsTitled(world.prompter, updateTitle));
        // The imported project has unsaved data, so the close asks once; the scripted No discards
        // it and lets the window go.
        EXPECT_EQ(1, questionsTitled(world.prompter, QStringLiteral("Save Project")));
        EXPECT_EQ(APPVAL_START_UPDATER, appVal);
        EXPECT_EQ(nullptr, w->m_chart());
        EXPECT_EQ(nullptr, w->m_versionCheck());
        // An empty queue shows that the waiting entry was used up and will not ask again.
        EXPECT_EQ(0, RunningJob::gate().waiting());
        // Deferred deletions are carried out here explicitly, so that a chart still found among
        // the window's children would really be a leftover.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w->findChildren<LXChartClass*>().isEmpty());
        // The window goes while its server, prompter and settings still exist, followed by
        // whatever its destructor scheduled for deletion.
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {
// The version check at start, against the world's server, in an English window.
QObject* startCheck(LumentraxClass& w, const UpdateWorld& world)
{
    invoke(w, "s_english");
    // The window keeps its own key, because these tests never get as far as checking an updater.
    w.m_setUpdateSource(world.server.base(), w.m_updateKey());
    formWidget<QAction>(&w, "actionAutoUpdate")->setChecked(true);
    w.m_checkUpdate();
    // Null if no check was started, which the callers test before they use it.
    return w.m_versionCheck();
}
} // namespace

// A check that still waits for its answer belongs to the window: a window that closes drops
// it, and one that is destroyed takes it along.
TEST(UpdateWindow, ACheckStillWaitingGoesWithItsWindow)
{
    TempSettings settings;
    UpdateWorld world;
    // The answer is held, so the check is certain to be still waiting when its window goes.
    world.server.route(
        VERSION_PATH, TestHttpServer::Route{200, versionFile("1.8.101", 2048), TestHttpServer::Mode::Hold});
    QPointer<QObject> check;
    {
        LumentraxClass w(QString{});
        check = startCheck(w, world);
        ASSERT_TRUE(check);
        // The parent link is what makes Qt delete the check together with the window.
        EXPECT_EQ(&w, check->parent());
        QTRY_COMPARE_WITH_TIMEOUT(world.server.held(VERSION_PATH), 1, 5000);
    }
    // The window was destroyed without being closed first, and with no event loop in between, so
    // the check has to be gone at once.
    EXPECT_TRUE(check.isNull());

    LumentraxClass w(QString{});
    check = startCheck(w, world);
    ASSERT_TRUE(check);
    QTRY_COMPARE_WITH_TIMEOUT(world.server.held(VERSION_PATH), 1, 5000);
    EXPECT_TRUE(w.close());
    // The answer is released only after the close, the moment at which a surviving check would
    // still react to it.
    world.server.release(VERSION_PATH);
    QTRY_VERIFY_WITH_TIMEOUT(check.isNull(), 5000);
    // Three of the gate's retry intervals: an entry left in its queue would have had its turn by
    // then and asked its question.
    QTest::qWait(3 * WorkGate::kRetryMs);
    EXPECT_TRUE(world.prompter.shown.isEmpty()); // no question on a closed window
}

TEST(UpdateTexts, GermanCatalogue)
{
    QTranslator german;
    // The catalogue comes from the program's resources. If it were missing, the comparisons below
    // would see English texts, so the test stops here.
    ASSERT_TRUE(german.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")));
    // Installed before the dialog is built, because the dialog takes its texts while it is
    // constructed and writes the status lines from then on.
    QCoreApplication::installTranslator(&german);
    {
        UpdateWorld world;
        LXUpdateClass d(nullptr, CURRENT, world.saveDir, world.source());
        waitForVersion(d);
        EXPECT_EQ(QStringLiteral("Lumentrax Internet Update"), d.windowTitle());
        EXPECT_EQ(QStringLiteral("Update Fortschritt:"), formWidget<QLabel>(&d, "label")->text());
        EXPECT_EQ(QStringLiteral("Herunterladen + Installieren"), formWidget<QPushButton>(&d, "buttonUpdate")->text());
        EXPECT_EQ(QStringLiteral("Updater Beenden"), formWidget<QPushButton>(&d, "buttonExit")->text());
        EXPECT_EQ(QStringList({QStringLiteral("Vorhandene Lumentrax Version: 1.8.100"),
                      QStringLiteral("Suche nach neuer Version ..."), QStringLiteral("Neue Lumentrax Version: 1.8.101"),
                      QStringLiteral("Bereit zum Update. (2048 kB)")}),
            statusLines(d));
    }
    // The texts of our own have German forms too.
    for (const UpdaterCheck c : {UpdaterCheck::NoSignature, UpdaterCheck::NoKey, UpdaterCheck::BadKey,
             UpdaterCheck::BadSignature, UpdaterCheck::NotNewer}) {
        // The version is set in each verdict, although only some of the texts need one.
        const UpdaterVerdict v{c, QStringLiteral("1.8.099")};
        // The same function is asked once without and once with the catalogue. Equal results mean
        // that the German entry is missing, so a new text without a translation is noticed without
        // its wording being repeated here.
        QCoreApplication::removeTranslator(&german);
        const QString english = LXUpdateClass::m_checkText(v);
        QCoreApplication::installTranslator(&german);
        EXPECT_NE(english.toStdString(), LXUpdateClass::m_checkText(v).toStdString());
    }
    // Taken out again so that the texts are English for whatever runs next in this process.
    QCoreApplication::removeTranslator(&german);
}
