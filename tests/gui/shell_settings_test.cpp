#include "FormWidgets.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>

namespace {
// A directory the user may write to, as the program's directory of a build is.
const QString kAppDir = QDir::tempPath();

QStringList recentMenuTexts(const LumentraxClass& w)
{
    QStringList texts;
    for (QAction* a : formWidget<QMenu>(&w, "menuRecentFiles")->actions())
        texts << a->text();
    return texts;
}

// Creates the directory first, because the ini file may be written before any window exists.
// mkpath also succeeds when the directory is already there, so a test can call this twice.
void writeIni(const TempSettings& s, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(s.iniPath()).absolutePath());
    writeFile(s.iniPath(), text);
}
} // namespace

TEST(Settings, FirstRunDefaults)
{
    TempSettings s;
    LumentraxClass w(kAppDir);
    EXPECT_EQ(QFileInfo(s.iniPath()).absolutePath(), w.m_getSettingsDir());
    EXPECT_EQ(1u, w.m_language());
    EXPECT_EQ(QStringLiteral("&Projekt"), formWidget<QMenu>(&w, "menuProject")->title());
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAutoSave")->isChecked());
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAutoUpdate")->isChecked());
    EXPECT_EQ(nullptr, w.m_autoSaveTimer());
    EXPECT_TRUE(w.m_recentFiles().isEmpty());
    EXPECT_TRUE(formWidget<QMenu>(&w, "menuRecentFiles")->actions().isEmpty());
    EXPECT_EQ(kAppDir, w.m_projectDir());
    EXPECT_EQ(kAppDir, w.m_importDir());
    EXPECT_EQ(QStringLiteral("http://update.ostvald.invalid"), w.m_updateServer());
    EXPECT_TRUE(w.m_updateKey().isEmpty());
    EXPECT_EQ(w.m_defaultHelpGeometry(), w.m_helpGeometry());
    EXPECT_EQ(w.m_defaultHelpState(), w.m_helpState());
    // Reading writes nothing.
    EXPECT_FALSE(QFile::exists(s.iniPath()));
}

TEST(Settings, FileDialogsStartAtHomeWhereTheProgramsDirectoryIsNotWritable)
{
    // After an install the program's directory belongs to the system; an older run may have
    // stored it as the last one used. The directory last used otherwise stays.
    const QString installed = QStringLiteral("/nonexistent/lib/lumentrax");
    TempSettings s;
    {
        LumentraxClass w(installed);
        EXPECT_EQ(QDir::homePath(), w.m_projectDir());
        EXPECT_EQ(QDir::homePath(), w.m_importDir());
    }
    writeIni(s, "[General]\nProjectDir=/nonexistent/lib/lumentrax\nImportDir=/data/cards\n");
    LumentraxClass w(installed);
    EXPECT_EQ(QDir::homePath(), w.m_projectDir());
    EXPECT_EQ(QStringLiteral("/data/cards"), w.m_importDir());

    // The built-in layouts are in the toolkit's own formats and restore.
    QMainWindow probe;
    EXPECT_TRUE(probe.restoreGeometry(w.m_defaultMainGeometry()));
    EXPECT_FALSE(probe.isMaximized());
    QMainWindow help;
    auto* bar = new QToolBar(&help);
    bar->setObjectName(QStringLiteral("ToolBarHelp"));
    help.addToolBar(Qt::BottomToolBarArea, bar);
    EXPECT_TRUE(help.restoreState(w.m_defaultHelpState(), 0));
    EXPECT_EQ(Qt::TopToolBarArea, help.toolBarArea(bar));
    EXPECT_TRUE(help.restoreGeometry(w.m_defaultHelpGeometry()));
}

TEST(Settings, RoundTrip)
{
    TempSettings s;
    const QStringList recent = {QStringLiteral("/data/b.gpx"), QStringLiteral("/data/a&b.gpx")};
    {
        LumentraxClass w(kAppDir);
        invoke(w, "s_english");
        w.m_setRecentFiles(recent);
        w.m_setDirectories(QStringLiteral("/projects"), QStringLiteral("/imports"));
        w.m_setUpdateSource(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("a2V5"));
        w.m_setHelpLayout(QByteArray("geometry"), QByteArray("state"));
        formWidget<QAction>(&w, "actionAutoUpdate")->setChecked(true);
        formWidget<QAction>(&w, "actionAutoSave")->setChecked(true);
        w.removeToolBar(formWidget<QToolBar>(&w, "toolBarData"));
        w.addToolBar(Qt::LeftToolBarArea, formWidget<QToolBar>(&w, "toolBarData"));
        formWidget<QToolBar>(&w, "toolBarData")->show();
        EXPECT_TRUE(w.close());
    }
    {
        const QSettings ini = s.ini();
        EXPECT_EQ(18100, ini.value(QStringLiteral("Version")).toInt());
        EXPECT_EQ(0u, ini.value(QStringLiteral("Language")).toUInt());
        EXPECT_EQ(recent, ini.value(QStringLiteral("RecentFiles")).toStringList());
        EXPECT_TRUE(ini.value(QStringLiteral("Update")).toBool());
        EXPECT_TRUE(ini.value(QStringLiteral("AutoSave")).toBool());
        EXPECT_EQ(QStringLiteral("/projects"), ini.value(QStringLiteral("ProjectDir")).toString());
        EXPECT_EQ(QStringLiteral("/imports"), ini.value(QStringLiteral("ImportDir")).toString());
        EXPECT_EQ(QStringLiteral("http://127.0.0.1:8080"), ini.value(QStringLiteral("UpdateServer")).toString());
        EXPECT_EQ(QStringLiteral("a2V5"), ini.value(QStringLiteral("UpdateKey")).toString());
        EXPECT_EQ(QByteArray("geometry"), ini.value(QStringLiteral("HelpPos")).toByteArray());
        EXPECT_EQ(QByteArray("state"), ini.value(QStringLiteral("HelpState")).toByteArray());
        EXPECT_FALSE(ini.value(QStringLiteral("AppPos")).toByteArray().isEmpty());
        EXPECT_FALSE(ini.value(QStringLiteral("AppState")).toByteArray().isEmpty());
    }

    LumentraxClass w(kAppDir);
    EXPECT_EQ(0u, w.m_language());
    EXPECT_EQ(QStringLiteral("&Project"), formWidget<QMenu>(&w, "menuProject")->title());
    EXPECT_EQ(recent, w.m_recentFiles());
    // The menu shows each path whole; a '&' in it is doubled so it is not taken as a mnemonic.
    EXPECT_EQ((QStringList{QStringLiteral("/data/b.gpx"), QStringLiteral("/data/a&&b.gpx")}), recentMenuTexts(w));
    EXPECT_EQ(w.m_recentActions(), formWidget<QMenu>(&w, "menuRecentFiles")->actions());
    for (QAction* a : w.m_recentActions())
        EXPECT_FALSE(a->icon().isNull());
    EXPECT_TRUE(formWidget<QAction>(&w, "actionAutoUpdate")->isChecked());
    EXPECT_TRUE(formWidget<QAction>(&w, "actionAutoSave")->isChecked());
    ASSERT_NE(nullptr, w.m_autoSaveTimer());
    EXPECT_TRUE(w.m_autoSaveTimer()->isActive());
    EXPECT_EQ(10000, w.m_autoSaveTimer()->interval());
    EXPECT_EQ(QStringLiteral("/projects"), w.m_projectDir());
    EXPECT_EQ(QStringLiteral("/imports"), w.m_importDir());
    EXPECT_EQ(QStringLiteral("http://127.0.0.1:8080"), w.m_updateServer());
    EXPECT_EQ(QStringLiteral("a2V5"), w.m_updateKey());
    EXPECT_EQ(QByteArray("geometry"), w.m_helpGeometry());
    EXPECT_EQ(QByteArray("state"), w.m_helpState());
    EXPECT_EQ(Qt::LeftToolBarArea, w.toolBarArea(formWidget<QToolBar>(&w, "toolBarData")));
}

// A layout that claims 2^31 - 1 tool-bar lines kept the toolkit reading past its end for
// minutes at every start. It is left out, and so is a maximised geometry whose normal
// rectangle runs from top -2^31 to bottom 907 (the toolkit takes it as valid, and its height
// overflows); the window starts with its own layout.
TEST(Settings, ALayoutWithHugeCountsOrSizesIsLeftOut)
{
    TempSettings s;
    writeIni(s,
        "[General]\n"
        "AppPos=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\0\\0\\x1\\x27\\0\\0\\0\\x89\\0\\0\\x5\\xcd\\0\\0\\x3"
        "\\x8b\\0\\0\\x1\\xff\\x80\\0\\0\\x89\\x10\\0\\x5\\xcd\\0\\0\\x3\\x8b\\0\\xff\\xff\\xff"
        "\\xff\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x1\\x27\\0\\0\\0\\x89\\0\\0\\x5\\xcd\\0\\0\\x3"
        "\\x8b)\n"
        "AppState=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\0\\xfd\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0"
        "\\0\\0\\0\\0\\0\\0\\0\\0\\0\\xfc\\x7f\\xff\\xff\\xff)\n"
        "HelpState=@ByteArray(\\0\\0\\0\\xff\\0\\0\\0\\0\\xfd\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0"
        "\\0\\0\\0\\0\\0\\0\\0\\0\\0\\xfc\\0\\0\\0\\x1\\0\\0\\0\\x2\\x7f\\xff\\xff\\xff)\n");
    LumentraxClass w(kAppDir);
    for (QToolBar* bar : {formWidget<QToolBar>(&w, "toolBarProject"), formWidget<QToolBar>(&w, "toolBarData"),
             formWidget<QToolBar>(&w, "toolBarView"), formWidget<QToolBar>(&w, "toolBarHelp")})
        EXPECT_EQ(Qt::TopToolBarArea, w.toolBarArea(bar));
    EXPECT_GT(w.geometry().top(), -100000);
    EXPECT_LT(qint64(w.geometry().bottom()) - w.geometry().top(), 100000);
    formWidget<QAction>(&w, "actionHelp")->trigger();
    ASSERT_NE(nullptr, w.m_helpWindow());
    w.m_helpWindow()->close();
}

TEST(Settings, UndecodableValuesFallBackToDefaults)
{
    TempSettings s;
    writeIni(s,
        "[General]\n"
        "Version=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5garbage)\n"
        "AppPos=not bytes\n"
        "AppState=@ByteArray(\\xff\\xff)\n"
        "HelpPos=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"
        "HelpState=3\n"
        "RecentFiles=@Variant(\\0\\0\\0\\xff\\xff\\xff\\xff)\n"
        "Language=German\n"
        "Update=perhaps\n"
        "AutoSave=@ByteArray(true)\n"
        "ProjectDir=@ByteArray(/x)\n"
        "ImportDir=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"
        "UpdateServer=@Invalid()\n");
    LumentraxClass w(kAppDir);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(1u, w.m_language());
    EXPECT_EQ(QStringLiteral("&Projekt"), formWidget<QMenu>(&w, "menuProject")->title());
    EXPECT_EQ(w.m_defaultHelpGeometry(), w.m_helpGeometry());
    EXPECT_EQ(w.m_defaultHelpState(), w.m_helpState());
    EXPECT_TRUE(w.m_recentFiles().isEmpty());
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAutoUpdate")->isChecked());
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAutoSave")->isChecked());
    EXPECT_EQ(kAppDir, w.m_projectDir());
    EXPECT_EQ(kAppDir, w.m_importDir());
    EXPECT_EQ(QStringLiteral("http://update.ostvald.invalid"), w.m_updateServer());
    // A state the toolkit cannot restore leaves the tool bars where the form put them.
    for (QToolBar* bar : {formWidget<QToolBar>(&w, "toolBarProject"), formWidget<QToolBar>(&w, "toolBarData"),
             formWidget<QToolBar>(&w, "toolBarView"), formWidget<QToolBar>(&w, "toolBarHelp")}) {
        EXPECT_EQ(Qt::TopToolBarArea, w.toolBarArea(bar));
        EXPECT_TRUE(bar->isVisible());
    }
}

TEST(Settings, DataStreamValuesNeitherStopTheStartNorTheClose)
{
    // Lines that once made the toolkit reserve room for 2^31 - 1 list entries at the first
    // read and again at the write on close.
    TempSettings s;
    writeIni(s,
        "[General]\n"
        "RecentFiles=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"
        "AppPos=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"
        "Language=0\n"
        "[Other]\n"
        "Kept=yes\n"
        "Bomb=\\x40Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n");
    {
        LumentraxClass w(kAppDir);
        EXPECT_EQ(0u, w.m_language());
        EXPECT_TRUE(w.m_recentFiles().isEmpty());
        w.m_setRecentFiles(QStringList{QStringLiteral("/data/a.gpx")});
        EXPECT_TRUE(w.close());
    }
    const QByteArray text = readFile(s.iniPath());
    EXPECT_FALSE(text.contains("Variant")) << text.constData();
    EXPECT_TRUE(text.contains("Kept=yes")) << text.constData();

    LumentraxClass w(kAppDir);
    EXPECT_EQ(QStringList{QStringLiteral("/data/a.gpx")}, w.m_recentFiles());
    EXPECT_EQ(0u, w.m_language());
}

TEST(Settings, HandWrittenValues)
{
    TempSettings s;
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QStringLiteral("/p/%1.gpx").arg(i);
    writeIni(s,
        "[General]\nLanguage=2\nUpdate=true\nAutoSave=0\nRecentFiles=" + many.join(QStringLiteral(", ")).toLatin1()
            + "\nProjectDir=/only/one\n");
    {
        LumentraxClass w(kAppDir);
        EXPECT_EQ(2u, w.m_language()); // kept for the help pages; the interface stays English
        EXPECT_EQ(QStringLiteral("&Project"), formWidget<QMenu>(&w, "menuProject")->title());
        EXPECT_TRUE(formWidget<QAction>(&w, "actionAutoUpdate")->isChecked());
        EXPECT_FALSE(formWidget<QAction>(&w, "actionAutoSave")->isChecked());
        EXPECT_EQ(many.mid(0, 16), w.m_recentFiles());
        EXPECT_EQ(16, formWidget<QMenu>(&w, "menuRecentFiles")->actions().size());
        EXPECT_EQ(QStringLiteral("/only/one"), w.m_projectDir());
        EXPECT_TRUE(w.close());
    }
    EXPECT_EQ(2u, s.ini().value(QStringLiteral("Language")).toUInt());

    // A list of one entry is written as a plain string and must read back as a list.
    writeIni(s, "[General]\nRecentFiles=/single.gpx\n");
    LumentraxClass w(kAppDir);
    EXPECT_EQ(QStringList{QStringLiteral("/single.gpx")}, w.m_recentFiles());
}

TEST(Language, SwitchRetranslatesTheForm)
{
    TempSettings s;
    LumentraxClass w(kAppDir);
    ASSERT_EQ(1u, w.m_language());

    struct Row {
        QString english, german;
        std::function<QString()> get;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("&Project"), QStringLiteral("&Projekt"),
            [&] { return formWidget<QMenu>(&w, "menuProject")->title(); }},
        {QStringLiteral("&Recent Projects"), QStringLiteral("&Letzte Projekte"),
            [&] { return formWidget<QMenu>(&w, "menuRecentFiles")->title(); }},
        {QStringLiteral("&Open Project"), QStringLiteral("Projekt &\u00D6ffnen"),
            [&] { return formWidget<QAction>(&w, "actionOpen")->text(); }},
        {QStringLiteral("&Close Project"), QStringLiteral("Projekt S&chlie\u00DFen"),
            [&] { return formWidget<QAction>(&w, "actionClose")->text(); }},
        {QStringLiteral("Zoom Height"), QStringLiteral("Zoom H\u00F6he"),
            [&] { return formWidget<QAction>(&w, "actionZoomHeight")->text(); }},
        {QStringLiteral("Choose Data"), QStringLiteral("Daten ausw\u00E4hlen"),
            [&] { return formWidget<QPushButton>(&w, "buttonData")->text(); }},
        {QStringLiteral("Toolbar View"), QStringLiteral("Toolbar Ansicht"),
            [&] { return formWidget<QToolBar>(&w, "toolBarView")->windowTitle(); }},
        {QStringLiteral("Auto Version Check"), QStringLiteral("Auto Versionspr\u00FCfung"),
            [&] { return formWidget<QAction>(&w, "actionAutoUpdate")->text(); }},
        // Tool tips follow their action's text without the mnemonic.
        {QStringLiteral("New Project"), QStringLiteral("Neues Projekt"),
            [&] { return formWidget<QAction>(&w, "actionNew")->toolTip(); }},
        {QStringLiteral("Save Project As"), QStringLiteral("Projekt Speichern Unter"),
            [&] { return formWidget<QAction>(&w, "actionSaveAs")->toolTip(); }},
        {QStringLiteral("About"), QStringLiteral("\u00DCber"),
            [&] { return formWidget<QAction>(&w, "actionAbout")->toolTip(); }},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.german, r.get());
    // German shortcut texts are parsed with the toolkit's German key names.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_N), formWidget<QAction>(&w, "actionNew")->shortcut());
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Plus), formWidget<QAction>(&w, "actionZoomIn")->shortcut());
    EXPECT_EQ(QStringLiteral("Strg"), QCoreApplication::translate("QShortcut", "Ctrl"));
    EXPECT_EQ(QStringLiteral("Lumentrax - Unbenannt [*]"), LumentraxClass::tr("Lumentrax - Noname [*]"));

    // Choosing the active language again does not retranslate.
    formWidget<QAction>(&w, "actionOpen")->setText(QStringLiteral("marker"));
    w.setWindowTitle(QStringLiteral("Lumentrax - /p/x.gpx [*]"));
    invoke(w, "s_deutsch");
    EXPECT_EQ(QStringLiteral("marker"), formWidget<QAction>(&w, "actionOpen")->text());
    EXPECT_EQ(QStringLiteral("Lumentrax - /p/x.gpx [*]"), w.windowTitle());

    formWidget<QAction>(&w, "actionEnglisch")->trigger();
    EXPECT_EQ(0u, w.m_language());
    for (const Row& r : rows)
        EXPECT_EQ(r.english, r.get());
    EXPECT_EQ(QStringLiteral("Ostvald Lumentrax [*]"), w.windowTitle());
    EXPECT_EQ(QStringLiteral("Ctrl"), QCoreApplication::translate("QShortcut", "Ctrl"));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_N), formWidget<QAction>(&w, "actionNew")->shortcut());

    w.setWindowTitle(QStringLiteral("Lumentrax - /p/x.gpx [*]"));
    formWidget<QAction>(&w, "actionDeutsch")->trigger();
    EXPECT_EQ(1u, w.m_language());
    for (const Row& r : rows)
        EXPECT_EQ(r.german, r.get());
    EXPECT_EQ(QStringLiteral("Ostvald Lumentrax [*]"), w.windowTitle());
    invoke(w, "s_english");
}

TEST(Settings, APipeAtTheFileStopsNeitherTheStartNorTheClose)
{
    TempSettings s;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(s.iniPath()).absolutePath()));
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(s.iniPath()).constData(), 0644));
    const Watchdog guard(60, "the start or the close with a pipe at the settings file");
    hostile::StderrCapture err;
    {
        LumentraxClass w(kAppDir);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(1u, w.m_language());
        EXPECT_EQ(kAppDir, w.m_projectDir());
        w.m_setRecentFiles(QStringList{QStringLiteral("/data/a.gpx")});
        EXPECT_TRUE(w.close());
    }
    const QString lines = err.text();
    EXPECT_EQ(2, lines.count(s.iniPath())) << qPrintable(lines); // once at the start, once at the close
    struct stat st { };
    ASSERT_EQ(0, ::lstat(QFile::encodeName(s.iniPath()).constData(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
    EXPECT_EQ(QStringList{QStringLiteral("Lumentrax.ini")},
        QDir(QFileInfo(s.iniPath()).absolutePath())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(Settings, AFileThatCannotBeReadIsKeptAsideAtTheClose)
{
    TempSettings s;
    const QByteArray text = "[General]\nLanguage=0\nAutoSave=true\nProjectDir=/mine\nImportDir=/cards\n"
                            "RecentFiles=/a.gpx, /b.gpx\nNotes="
        + QByteArray(1100 * 1024, 'x') + "\n";
    writeIni(s, text);
    hostile::StderrCapture err;
    {
        LumentraxClass w(kAppDir);
        EXPECT_EQ(1u, w.m_language()); // the file is above the reader's limit
        EXPECT_EQ(kAppDir, w.m_projectDir());
        EXPECT_TRUE(w.close());
    }
    const QString aside = s.iniPath() + QStringLiteral(".unreadable");
    EXPECT_TRUE(err.text().contains(aside)) << qPrintable(err.text());
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, kept.readAll()) << "language, auto-save, the directories and the recent list are kept";
    EXPECT_EQ(1u, s.ini().value(QStringLiteral("Language")).toUInt());
}

TEST(Settings, AFullDiskAtTheCloseKeepsTheOlderFile)
{
    // A small tmpfs, filled: the older file stays byte for byte and standard error says why.
    const QByteArray text = "[General]\nLanguage=0\nProjectDir=/mine\nRecentFiles=/a.gpx, /b.gpx\n";
    TempSettings s;
    const QString dir = QFileInfo(s.iniPath()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(dir));
    hostile::TmpfsMount fs(dir, "size=64k");
    if (!fs.mounted())
        GTEST_SKIP() << "a full disk is a small tmpfs, which needs root and the right to mount";
    writeIni(s, text);
    ASSERT_TRUE(hostile::fillFileSystem(dir));
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    hostile::StderrCapture err;
    {
        LumentraxClass w(kAppDir);
        EXPECT_EQ(0u, w.m_language());
        w.m_setRecentFiles(QStringList{QStringLiteral("/data/new.gpx")});
        EXPECT_TRUE(w.close());
    }
    const QString lines = err.text();
    EXPECT_TRUE(lines.contains(s.iniPath())) << qPrintable(lines);
    EXPECT_TRUE(lines.contains(QLatin1String("No space left on device"))) << qPrintable(lines);
    EXPECT_EQ(text, readFile(s.iniPath()));
    EXPECT_EQ(entries, QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}
