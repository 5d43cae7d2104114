/*
 * Checks how the program starts: how the command line becomes a project path, how that path opens
 * a project and enters the recent list, when the updater hand-over declines to start, and how the
 * start screen looks and counts. The command-line cases go through argument(), which needs a
 * FileNameCodec alive while the bytes are decoded. The codec, the current directory and appVal
 * belong to the whole process, so the tests that change them put them back. The start screen is
 * driven either by calling its timer slot by hand or by letting it wait to its end.
 */
#include "ShellTestSupport.h"

#include "FormWidgets.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "model/ProjectFile.h"
#include "shell/CommandLine.h"
#include "shell/StartScreenClass.h"
#include "update/rules/HandOver.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Sets the encoding of the system's file names for the lifetime of the object.
struct FileNameCodec {
    // Qt keeps one locale codec for the whole process and owns the codec objects, so nothing is
    // freed here. An unknown name yields a null codec, which leaves Qt's default in force.
    explicit FileNameCodec(const char* name) { QTextCodec::setCodecForLocale(QTextCodec::codecForName(name)); }
    // Null returns to Qt's default and not to the codec set before, so two of these objects must
    // not be nested.
    ~FileNameCodec() { QTextCodec::setCodecForLocale(nullptr); }
};

QString argument(std::vector<const char*> argv)
{
    // The count includes the program name at index 0, so two entries mean one real argument. No
    // null pointer ends the vector; the count alone bounds it.
    return lxProjectArgument(int(argv.size()), argv.data());
}
} // namespace

TEST(CommandLine, TakesExactlyOneArgumentDecodedAsFileNamesMadeAbsolute)
{
    const QString cwd = QDir::currentPath();
    FileNameCodec utf8("UTF-8");
    struct Case {
        std::vector<const char*> argv;
        QString expected;
    };
    const std::vector<Case> cases = {
        {{"lumentrax"}, QString()},
        {{"lumentrax", "data\\sub\\x.gpx"}, cwd + QStringLiteral("/data/sub/x.gpx")},
        {{"lumentrax", "/home/u/p.gpx"}, QStringLiteral("/home/u/p.gpx")},
        {{"lumentrax", "a.gpx", "b.gpx"}, QString()},
        {{"lumentrax", "a.gpx", "b.gpx", "c.gpx"}, QString()},
        {{"lumentrax", ""}, QString()},
        // What a file manager hands over on a double-click.
        {{"lumentrax",
             "/home/me/\xc3\x9c"
             "bung/L\xc3\xbc"
             "ftung.gpx"},
            QStringLiteral("/home/me/\u00DCbung/L\u00FCftung.gpx")},
        // A name that starts with a byte-order mark is that file, not one without the mark.
        {{"lumentrax", "\xef\xbb\xbfx.gpx"}, cwd + QStringLiteral("/\uFEFFx.gpx")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, argument(c.argv)) << c.argv.size() << " arguments";
    // A count of two without an array must give an empty path and not a read through null.
    EXPECT_EQ(QString(), lxProjectArgument(2, nullptr));
}

TEST(CommandLine, Latin1NamesOnALatin1System)
{
    FileNameCodec latin1("ISO-8859-1");
    // The literals are split because a hex escape takes every hex digit that follows: \xdc right
    // before "bung" would swallow the b. In M\xE4rz the r is no hex digit, so that one stays
    // whole.
    EXPECT_EQ(QStringLiteral("/home/me/\u00DCbung/L\u00FCftung.gpx"),
        argument({"lumentrax",
            "/home/me/\xdc"
            "bung/L\xfc"
            "ftung.gpx"}));
    // A drive letter does not make a path absolute here, so the name lands below the current
    // directory, its backslashes turned into slashes.
    EXPECT_EQ(QDir::currentPath() + QStringLiteral("/C:/Daten/M\u00E4rz.gpx"),
        argument({"lumentrax", "C:\\Daten\\M\xE4rz.gpx"}));
}

TEST(CommandLine, ProjectWithANonAsciiRelativePathOpensAndIsRememberedAbsolute)
{
    TempSettings settings;
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("\u00DCbung"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString project = folder + QStringLiteral("/L\u00FCftung.gpx");
    {
        ModelBuffers model;
        ScriptedJobHost host;
        ASSERT_TRUE(saveProjectFile(project, model.ref(), host).ok);
    }
    const QString started = QDir::currentPath();
    // The relative argument has to resolve inside dir. The directory is switched back before the
    // open, so only a path already made absolute still finds the project.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QString path;
    {
        FileNameCodec utf8("UTF-8");
        path = argument({"lumentrax",
            "\xc3\x9c"
            "bung/L\xc3\xbc"
            "ftung.gpx"});
    }
    LumentraxClass w(QStringLiteral("/opt/lx"));
    ASSERT_TRUE(QDir::setCurrent(started)); // the program may be started anywhere
    w.s_openProject(path);
    ASSERT_NE(nullptr, w.m_chart()) << (prompter.shown.isEmpty() ? "" : qPrintable(prompter.shown.last().text));
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(QStringList{project}, w.m_recentFiles());
    EXPECT_TRUE(w.windowTitle().contains(project));

    // The entry names the same file from any directory. (The event loop first deletes the
    // open's progress dialog; until then its job runs and the project stays.)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(invokeCloseProject(w));
    ASSERT_EQ(1, formWidget<QMenu>(&w, "menuRecentFiles")->actions().size());
    formWidget<QMenu>(&w, "menuRecentFiles")->actions().first()->trigger();
    EXPECT_NE(nullptr, w.m_chart());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(HandOver, ArmedFlagStartsNothingWithoutAVerifiedUpdater)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString updater = lxUpdaterPath(dir.path());
    EXPECT_EQ(dir.path() + QStringLiteral("/LumentraxUpdate.exe"), updater);

    // A script that would leave a mark if it were ever run.
    const QString mark = dir.filePath(QStringLiteral("ran"));
    QFile f(updater);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("#!/bin/sh\ntouch '") + mark.toLocal8Bit() + "'\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A well-formed key, so that the file is refused for lacking a signature.
    const QString key = QString::fromLatin1(QByteArray(32, '\x01').toBase64());
    // First with the flag down, then armed: both must refuse, since the flag alone may not start a
    // file that fails the check.
    appVal = 0;
    EXPECT_FALSE(lxHandOver(dir.path(), key));
    appVal = APPVAL_START_UPDATER;
    EXPECT_FALSE(lxHandOver(dir.path(), key));
    EXPECT_EQ(UpdaterStart::NotAuthentic, lxStartVerifiedUpdater(updater, key, QStringLiteral("1.8.100")));
    // appVal is global, so an armed flag would outlive this test.
    appVal = 0;
    EXPECT_FALSE(QFile::exists(mark));
}

TEST(StartScreen, FormAndPlacement)
{
    StartScreenClass start;
    EXPECT_EQ(QSize(440, 300), start.size());
    EXPECT_TRUE(start.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QStringLiteral("Lumentrax Start"), start.windowTitle());
    EXPECT_EQ(QStringLiteral("Lumentrax 1.8"), formWidget<QLabel>(&start, "programName")->text());
    EXPECT_EQ(22, formWidget<QLabel>(&start, "programName")->font().pointSize());
    EXPECT_TRUE(formWidget<QLabel>(&start, "programName")->font().bold());
    EXPECT_EQ(QRect(5, 270, 420, 12), formWidget<QProgressBar>(&start, "progressBar")->geometry());
    EXPECT_EQ(100, formWidget<QProgressBar>(&start, "progressBar")->maximum());
    EXPECT_FALSE(formWidget<QProgressBar>(&start, "progressBar")->isTextVisible());
    EXPECT_FALSE(formWidget<QLabel>(&start, "labelChart")->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(formWidget<QLabel>(&start, "labelLogo")->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(start.isVisible());
    EXPECT_TRUE(start.m_startTimer()->isActive());
    EXPECT_EQ(5, start.m_startTimer()->interval());

    // The window is centred on the first screen with whole-number division: on 1920 x 1080 it sits
    // at (740, 390).
    const QRect screen = QGuiApplication::screens().first()->geometry();
    EXPECT_EQ(QPoint((screen.width() - 440) / 2, (screen.height() - 300) / 2), start.pos());
}

TEST(StartScreen, TickRuleFillsTheBarIn50Ticks)
{
    StartScreenClass start;
    // The running timer would add ticks of its own as soon as events were processed; the loop
    // calls the slot by hand instead.
    start.m_startTimer()->stop();
    for (int tick = 1; tick <= 60; ++tick) {
        start.s_startTimerExpired();
        // Each tick adds 2, so the bar is full at tick 50. At tick 60 the count reads 120 while
        // the bar stays at 100.
        EXPECT_EQ(2 * tick, start.m_ticks());
        EXPECT_EQ(qMin(2 * tick, 100), formWidget<QProgressBar>(&start, "progressBar")->value()) << "tick " << tick;
    }
}

TEST(StartScreen, WaitEndsOnThe125thTick)
{
    StartScreenClass start;
    // Returns once the count reaches 250, which at 2 per tick is tick 125, or about 625 ms at the
    // 5 ms interval.
    start.m_waitForStartScreen();
    EXPECT_EQ(250, start.m_ticks());
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(100, formWidget<QProgressBar>(&start, "progressBar")->value());
}
