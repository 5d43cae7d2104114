// lumentrax-export: the charts, pages, projects and samples of recordings without a window
// (see ExportOptions.cpp for the options and BatchExport.h for how the work is shared out).

#include "BatchExport.h"
#include "LxResources.h"
#include "export/rules/ExportOptions.h"
#include "model/AllocatorPolicy.h"
#include "model/FileNames.h"
#include "model/Languages.h"
#include "model/Version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {
// /proc/meminfo is a few kB; its MemAvailable line is near the top.
constexpr qint64 MEMINFO_READ_BYTES = 16384;
} // namespace

int main(int argc, char* argv[])
{
    g_fixAllocatorThreshold();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(g_decodeFileName(argv[i]));
    // Helpers within the memory the system has available as well as one per core.
    qint64 available = -1;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly))
        available = g_memAvailableBytes(meminfo.read(MEMINFO_READ_BYTES));
    const ExportArguments parsed
        = g_parseExportArguments(arguments, g_defaultExportJobs(QThread::idealThreadCount(), available));
    switch (parsed.command) {
    case ExportCommand::Help:
        std::fputs(g_exportHelpText().toLocal8Bit().constData(), stdout);
        return EXPORT_EXIT_OK;
    case ExportCommand::Version:
        std::printf("lumentrax-export %s\n", lxVersion().full.toLatin1().constData());
        return EXPORT_EXIT_OK;
    case ExportCommand::Usage:
        std::fprintf(stderr, "lumentrax-export: %s\n%s", g_exportMessageText(parsed.error).toLocal8Bit().constData(),
            g_exportUsageText().toLocal8Bit().constData());
        return EXPORT_EXIT_USAGE;
    case ExportCommand::Run:
        break;
    }

    // The helpers draw the charts, widgets that are never shown: no display is needed, and the
    // pictures do not depend on one. The first process hands out the work and needs no windows.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor do they need the session's runtime directory; they share one of their own (owner
    // only, removed when the run ends), which also keeps the toolkit from warning about a
    // missing one on every helper's standard error.
    std::unique_ptr<QTemporaryDir> runtime;
    if (!parsed.options.worker) {
        runtime = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumentrax-export-XXXXXX"));
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    std::unique_ptr<QCoreApplication> app;
    if (parsed.options.worker)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    lxInitResources();
    QTranslator program;
    QTranslator toolkit;
    if (parsed.options.language == QLatin1String("de")) {
        if (program.load(programCatalogue(LANGUAGE_GERMAN)))
            QCoreApplication::installTranslator(&program);
        if (toolkit.load(toolkitCatalogue(LANGUAGE_GERMAN)))
            QCoreApplication::installTranslator(&toolkit);
    }
    if (parsed.options.worker)
        return g_runExportWorker();
    return g_runExport(parsed.options);
}
