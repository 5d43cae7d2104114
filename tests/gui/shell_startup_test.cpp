#include "shell/CommandLine.h"
#include "shell/HandOver.h"
#include "shell/StartScreenClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(CommandLine, TakesExactlyOneArgumentAsLatin1WithSlashes)
{
    struct Case {
        std::vector<const char*> argv;
        QString expected;
    };
    const std::vector<Case> cases = {
        {{"lumentrax"}, QString()},
        {{"lumentrax", "data\\sub\\x.gpx"}, QStringLiteral("data/sub/x.gpx")},
        {{"lumentrax", "/home/u/p.gpx"}, QStringLiteral("/home/u/p.gpx")},
        {{"lumentrax", "a.gpx", "b.gpx"}, QString()},
        {{"lumentrax", "a.gpx", "b.gpx", "c.gpx"}, QString()},
        // 0xE4 is a-umlaut in Latin-1; it must not be read as a broken UTF-8 sequence.
        {{"lumentrax", "C:\\Daten\\M\xE4rz.gpx"}, QStringLiteral("C:/Daten/M\u00E4rz.gpx")},
        {{"lumentrax", ""}, QString()},
    };
    for (const Case& c : cases) {
        const QString got = lxProjectArgument(int(c.argv.size()), c.argv.data());
        EXPECT_EQ(c.expected, got) << c.argv.size() << " arguments";
    }
    EXPECT_EQ(QString(), lxProjectArgument(2, nullptr));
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
    appVal = 0;
    EXPECT_FALSE(lxHandOver(dir.path(), key));
    appVal = APPVAL_START_UPDATER;
    EXPECT_FALSE(lxHandOver(dir.path(), key));
    EXPECT_EQ(UpdaterStart::NotAuthentic, lxStartVerifiedUpdater(updater, key, QStringLiteral("1.8.100")));
    appVal = 0;
    EXPECT_FALSE(QFile::exists(mark));
}

TEST(StartScreen, FormAndPlacement)
{
    StartScreenClass start;
    EXPECT_EQ(QSize(440, 300), start.size());
    EXPECT_TRUE(start.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QStringLiteral("Lumentrax Start"), start.windowTitle());
    EXPECT_EQ(QStringLiteral("Lumentrax 1.8"), start.ui.programName->text());
    EXPECT_EQ(22, start.ui.programName->font().pointSize());
    EXPECT_TRUE(start.ui.programName->font().bold());
    EXPECT_EQ(QRect(5, 270, 420, 12), start.ui.progressBar->geometry());
    EXPECT_EQ(100, start.ui.progressBar->maximum());
    EXPECT_FALSE(start.ui.progressBar->isTextVisible());
    EXPECT_FALSE(start.ui.labelChart->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(start.ui.labelLogo->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(start.isVisible());
    EXPECT_TRUE(start.startTimer->isActive());
    EXPECT_EQ(5, start.startTimer->interval());

    const QRect screen = QGuiApplication::screens().first()->geometry();
    EXPECT_EQ(QPoint((screen.width() - 440) / 2, (screen.height() - 300) / 2), start.pos());
}

TEST(StartScreen, TickRuleFillsTheBarIn50Ticks)
{
    StartScreenClass start;
    start.startTimer->stop();
    for (int tick = 1; tick <= 60; ++tick) {
        start.s_startTimerExpired();
        EXPECT_EQ(2 * tick, start.ticks);
        EXPECT_EQ(qMin(2 * tick, 100), start.ui.progressBar->value()) << "tick " << tick;
    }
}

TEST(StartScreen, WaitEndsOnThe125thTick)
{
    StartScreenClass start;
    start.m_waitForStartScreen();
    EXPECT_EQ(250, start.ticks);
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(100, start.ui.progressBar->value());
}
