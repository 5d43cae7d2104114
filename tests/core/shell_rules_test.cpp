/*
 * Checks the rules behind the main window: the title made from a project path, the list of recent
 * projects, the auto-save countdown and the start directory. The functions get their whole input
 * as arguments, so no window or file is needed. The title links two of them: projectTitle writes
 * the path into it, and the auto-save tests hand autoSaveTick such a title, which decides whether
 * there is a file to save to. Shortening must therefore keep the end of the path, where the
 * extension is.
 */
#include "shell/rules/ProjectRules.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ProjectTitle, LongPathsKeepTheirEnd)
{
    // 1 + 75 + 4 characters: exactly the longest path that is shown whole.
    const QString p80 = QStringLiteral("/") + QString(75, QLatin1Char('d')) + QStringLiteral(".gpx");
    ASSERT_EQ(80, p80.size());
    // Replaces the leading slash by two characters, which gives 81, the first length to be
    // shortened.
    const QString p81 = QStringLiteral("/x") + p80.mid(1);
    ASSERT_EQ(81, p81.size());

    struct Row {
        QString path, title;
    };
    // From 81 characters on, the title shows three dots and the last 75 characters, so a shortened
    // path takes 78 places. The "[*]" is where Qt puts its mark for a modified window.
    const std::vector<Row> rows = {
        {QStringLiteral("/home/u/a.gpx"), QStringLiteral("Lumentrax - /home/u/a.gpx [*]")},
        {p80, QStringLiteral("Lumentrax - ") + p80 + QStringLiteral(" [*]")},
        {p81, QStringLiteral("Lumentrax - ...") + p81.right(75) + QStringLiteral(" [*]")},
        {QString(300, QLatin1Char('z')),
            QStringLiteral("Lumentrax - ...") + QString(75, QLatin1Char('z')) + QStringLiteral(" [*]")},
        {QString(), QStringLiteral("Lumentrax -  [*]")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.title, projectTitle(r.path)) << r.path.size();
    EXPECT_EQ(QStringLiteral("Lumentrax - ...") + p81.right(75) + QStringLiteral(" [*]"), projectTitle(p81));
    // "Lumentrax - " takes 12 characters and the dots 3, so the kept end starts at index 15.
    EXPECT_EQ(p81.right(75), projectTitle(p81).mid(15, 75));
}

TEST(ProjectTitle, FileTitleTest)
{
    // The test looks at the end of the title: the lower-case extension followed by the "[*]" mark.
    // Another letter case or a missing mark makes it false.
    EXPECT_TRUE(titleShowsProjectFile(projectTitle(QStringLiteral("/p/a.gpx"))));
    EXPECT_TRUE(titleShowsProjectFile(projectTitle(QString(200, QLatin1Char('q')) + QStringLiteral(".gpx"))));
    EXPECT_FALSE(titleShowsProjectFile(projectTitle(QStringLiteral("/p/a.GPX"))));
    EXPECT_FALSE(titleShowsProjectFile(QStringLiteral("Lumentrax - Noname [*]")));
    EXPECT_FALSE(titleShowsProjectFile(QStringLiteral("Ostvald Lumentrax [*]")));
    EXPECT_FALSE(titleShowsProjectFile(QStringLiteral("Lumentrax - a.gpx")));
}

TEST(RecentProjects, NewestFirstWithoutDuplicatesAtMost16)
{
    QStringList list;
    for (int i = 1; i <= 17; ++i)
        list = recentProjectsAfter(list, QStringLiteral("/p/%1.gpx").arg(i));
    ASSERT_EQ(16, list.size());
    EXPECT_EQ(QStringLiteral("/p/17.gpx"), list.first());
    EXPECT_EQ(QStringLiteral("/p/2.gpx"), list.last()); // the oldest, 1, was dropped

    // A known path moves to the front instead of being added again, so the size stays 16.
    list = recentProjectsAfter(list, QStringLiteral("/p/9.gpx"));
    EXPECT_EQ(16, list.size());
    EXPECT_EQ(QStringLiteral("/p/9.gpx"), list.first());
    EXPECT_EQ(1, list.count(QStringLiteral("/p/9.gpx")));
    EXPECT_EQ(QStringLiteral("/p/2.gpx"), list.last()); // nothing dropped for a known path

    // Comparison is exact: another letter case is another file.
    list = recentProjectsAfter(QStringList{QStringLiteral("/p/A.gpx")}, QStringLiteral("/p/a.gpx"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((QStringList{QStringLiteral("/p/a.gpx"), QStringLiteral("/p/A.gpx")}), list);

    // A list that is already too long (edited by hand) is trimmed, not grown.
    QStringList tooLong;
    for (int i = 0; i < 20; ++i)
        tooLong << QStringLiteral("/q/%1").arg(i);
    list = recentProjectsAfter(tooLong, QStringLiteral("/new"));
    // The new path takes one of the 16 places, which leaves 15 for old entries: /q/0 to /q/14.
    EXPECT_EQ(16, list.size());
    EXPECT_EQ(QStringLiteral("/new"), list.first());
    EXPECT_EQ(QStringLiteral("/q/14"), list.last());
}

TEST(AutoSaveTick, NinetiethModifiedTickWithThePointerOverTheChart)
{
    const QString named = QStringLiteral("Lumentrax - /p/a.gpx [*]");
    const QString unnamed = QStringLiteral("Lumentrax - Noname [*]");

    // The caller owns the counter, and autoSaveTick changes it through the argument; it has to
    // live on from one tick to the next.
    qint32 counter = 0;
    for (int tick = 1; tick <= 89; ++tick)
        EXPECT_FALSE(autoSaveTick(counter, true, true, named)) << tick;
    EXPECT_EQ(89, counter);
    // The 90th modified tick is due: it returns true and sets the counter back to 0 itself.
    EXPECT_TRUE(autoSaveTick(counter, true, true, named));
    EXPECT_EQ(0, counter);

    // Pointer elsewhere: the save stays due and happens on the first tick with the pointer back.
    for (int tick = 1; tick <= 95; ++tick)
        EXPECT_FALSE(autoSaveTick(counter, true, false, named)) << tick;
    EXPECT_TRUE(autoSaveTick(counter, true, true, named));
    EXPECT_EQ(0, counter);

    // A project without a file is never saved, but the counter starts over every 90 ticks.
    for (int tick = 1; tick <= 90; ++tick)
        EXPECT_FALSE(autoSaveTick(counter, true, true, unnamed)) << tick;
    EXPECT_EQ(0, counter);

    // Saved by hand in between: the next tick finds it unmodified and starts over.
    for (int tick = 1; tick <= 50; ++tick)
        autoSaveTick(counter, true, true, named);
    // An unmodified tick throws away the 50 counted so far, so the full 90 are needed again below.
    EXPECT_FALSE(autoSaveTick(counter, false, true, named));
    EXPECT_EQ(0, counter);
    for (int tick = 1; tick <= 89; ++tick)
        EXPECT_FALSE(autoSaveTick(counter, true, true, named));
    EXPECT_TRUE(autoSaveTick(counter, true, true, named));
}

TEST(StartDirectory, TheProgramsDirectoryOnlyWhereItIsWritable)
{
    const QString app = QStringLiteral("/usr/lib/lumentrax");
    const QString home = QStringLiteral("/home/u");
    struct Row {
        const char* stored;
        bool writable;
        const char* expected;
    };
    // An empty stored path and the program's own directory both stand for the default: the
    // program's directory if writable, else the home directory. Other stored paths are kept, even
    // one below the program's directory, since the whole path is compared and not its beginning.
    const Row rows[] = {
        {"", true, "/usr/lib/lumentrax"},
        {"", false, "/home/u"},
        {"/usr/lib/lumentrax", false, "/home/u"},  // stored by an older run as its default
        {"/usr/lib/lumentrax/", false, "/home/u"}, // the same directory
        {"/data/rec", false, "/data/rec"},         // the last one used stays
        {"/data/rec", true, "/data/rec"},
        {"/usr/lib/lumentrax/help", false, "/usr/lib/lumentrax/help"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(QString::fromLatin1(r.expected), startDirectory(QString::fromLatin1(r.stored), app, r.writable, home))
            << r.stored << " " << r.writable;
    }
}
