// lx-demo: writes a synthetic controller recording as CSV, or turns one into a project.
//
//   lx-demo [options] --out FILE.csv      the recording only ("-" for standard output)
//   lx-demo [options] --project FILE.gpx  FILE.csv beside it, imported and saved as a project
//
// Options: --rows N (default 2016: two weeks at 10 minutes), --days D, --columns C (1-16,
// default 6), --step SECONDS (default 600), --start YYYY-MM-DD (local midnight, default
// 2024-01-08), --seed N. The largest recording a project holds: --columns 16 --rows 262144.
//
//   lx-demo [options] --airdomo DIR [--project FILE.gpx]
//                                         an airDomo house in DIR: the CSV set, the binary
//                                         log set and an airDomo-VIS export; with --project
//                                         the CSV set with its side files becomes the project

#include "DemoAirDomo.h"
#include "DemoRecording.h"

#include "import/Recording.h"
#include "model/ChartModel.h"
#include "model/JobHost.h"
#include "model/ProjectFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: lx-demo [--rows N | --days D] [--columns C] [--step S] [--start YYYY-MM-DD] [--seed N]\n"
        "               (--out FILE.csv | --project FILE.gpx | --airdomo DIR [--project FILE.gpx])\n");
    return 2;
}

bool toInt(const char* text, int low, int high, int* out)
{
    bool ok = false;
    const int v = QByteArray(text).toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *out = v;
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (path == QLatin1String("-"))
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    DemoOptions options;
    QString outPath;
    QString projectPath;
    QString airDomoDir;
    int days = -1; // turned into rows once the step is known, wherever --step stands
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        int n = 0;
        if (v == nullptr)
            return usage();
        if (std::strcmp(a, "--rows") == 0 && toInt(v, 0, MAX_SAMPLES * 4, &n)) {
            options.rows = n;
        } else if (std::strcmp(a, "--days") == 0 && toInt(v, 0, 100000, &n)) {
            days = n;
        } else if (std::strcmp(a, "--columns") == 0 && toInt(v, 1, MAX_DATA_SETS, &n)) {
            options.columns = n;
        } else if (std::strcmp(a, "--step") == 0 && toInt(v, 1, 86400, &n)) {
            options.stepSeconds = n;
        } else if (std::strcmp(a, "--seed") == 0 && toInt(v, 0, 0x7FFFFFFF, &n)) {
            options.seed = quint32(n);
        } else if (std::strcmp(a, "--start") == 0) {
            const QDate date = QDate::fromString(QString::fromLatin1(v), QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return usage();
            options.startUtc = QDateTime(date, QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
        } else if (std::strcmp(a, "--out") == 0) {
            outPath = QString::fromLocal8Bit(v);
        } else if (std::strcmp(a, "--project") == 0) {
            projectPath = QString::fromLocal8Bit(v);
        } else if (std::strcmp(a, "--airdomo") == 0) {
            airDomoDir = QString::fromLocal8Bit(v);
        } else {
            return usage();
        }
        ++i;
    }
    if (days >= 0)
        options.rows = int(qMin<qint64>(qint64(days) * 86400 / options.stepSeconds, MAX_SAMPLES * 4));
    if (!airDomoDir.isEmpty()) {
        if (!outPath.isEmpty())
            return usage();
        if (!writeAirDomoDemo(airDomoDir, options))
            return 1;
        if (projectPath.isEmpty())
            return 0;
        if (!makeAirDomoProject(airDomoDir, projectPath))
            return 1;
        std::printf("%s\n", qPrintable(QFileInfo(projectPath).absoluteFilePath()));
        return 0;
    }
    if (outPath.isEmpty() == projectPath.isEmpty())
        return usage();

    const QByteArray csv = makeDemoRecording(options);
    if (!outPath.isEmpty()) {
        if (!writeFile(outPath, csv)) {
            std::fprintf(stderr, "lx-demo: cannot write %s\n", qPrintable(outPath));
            return 1;
        }
        return 0;
    }

    const QFileInfo project(projectPath);
    if (!QDir().mkpath(project.absolutePath())) {
        std::fprintf(stderr, "lx-demo: cannot create %s\n", qPrintable(project.absolutePath()));
        return 1;
    }
    const QString csvPath
        = project.absolutePath() + QLatin1Char('/') + project.completeBaseName() + QStringLiteral(".csv");
    if (!writeFile(csvPath, csv)) {
        std::fprintf(stderr, "lx-demo: cannot write %s\n", qPrintable(csvPath));
        return 1;
    }

    // The project is made the way the program makes it: the written file is read back
    // through the controller CSV import, then saved.
    auto model = std::make_unique<ModelBuffers>();
    SilentJobHost host;
    JobResult result = importControllerCsvFile(csvPath, host, model->ref());
    if (result.ok) {
        model->settings.changedTime = quint32(QDateTime::currentSecsSinceEpoch());
        result = saveProjectFile(project.absoluteFilePath(), model->ref(), host);
    }
    if (!result.ok) {
        std::fprintf(stderr, "lx-demo: %s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("%s\n", qPrintable(project.absoluteFilePath()));
    return 0;
}
