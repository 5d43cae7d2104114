#pragma once

// The batch exporter and the demo generator as processes, for the tests of lumentrax-export.
// CMake gives the paths of the built programs.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Runs a program to its end (at most two minutes) in `dir`, in `env` where one is given.
inline ToolRun runTool(const QString& program, const QStringList& args, const QString& dir = QString(),
    const QProcessEnvironment& env = QProcessEnvironment())
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << qPrintable(program) << " did not end: " << qPrintable(args.join(QLatin1Char(' ')));
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

inline ToolRun runExport(
    const QStringList& args, const QString& dir = QString(), const QProcessEnvironment& env = QProcessEnvironment())
{
    return runTool(QStringLiteral(LX_EXPORT_TOOL), args, dir, env);
}

// lx-demo with the arguments; the test fails unless it succeeds.
inline void runDemo(const QStringList& args)
{
    const ToolRun r = runTool(QStringLiteral(LX_DEMO_TOOL), args);
    ASSERT_EQ(0, r.exitCode) << qPrintable(r.err);
}
