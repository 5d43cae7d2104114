#include "ExportInputs.h"

#include "import/AirDomo.h"
#include "import/SampleLog.h"
#include "import/TextInput.h"
#include "model/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

const QByteArray UTF8_MARK("\xEF\xBB\xBF");

bool hasSuffix(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

bool isProjectHead(const QByteArray& head)
{
    static const QByteArray length("\x00\x00\x00\x33", 4);
    if (!head.startsWith(length))
        return false;
    const QByteArray magic = head.mid(4, PROJECT_MAGIC_SIZE);
    return magic == projectMagic(ProjectVersion::V14) || magic == projectMagic(ProjectVersion::V13);
}

// The airDomo-VIS export starts with an empty line, which no controller CSV title is.
bool isVisHead(const QByteArray& head)
{
    QByteArray text = head;
    if (text.startsWith(UTF8_MARK))
        text.remove(0, UTF8_MARK.size());
    if (text.startsWith('\n') || text.startsWith("\r\n"))
        return true;
    return text.startsWith(QByteArray("\xFF\xFE\x0A\x00", 4)) || text.startsWith(QByteArray("\xFE\xFF\x00\x0A", 4));
}

QByteArray readHead(const QString& path, qint64 size)
{
    QFile file;
    if (!lximport::openRegularFile(file, path))
        return QByteArray();
    return file.read(size);
}

// The first line as the controller CSV reader takes its title: without its terminator (two
// bytes when the line holds 0x07) and up to a zero byte.
QByteArray csvTitle(QByteArray head)
{
    if (head.startsWith(UTF8_MARK))
        head.remove(0, UTF8_MARK.size());
    const int end = head.indexOf('\n');
    if (end < 0)
        return QByteArray();
    QByteArray line = head.left(end + 1);
    line.chop(line.contains('\x07') ? 2 : 1);
    const int nul = line.indexOf('\0');
    return nul >= 0 ? line.left(nul) : line;
}

// The side files that an import of the recording at path reads with it: those of an airDomo
// sensor recording, named as the import names them; none for any other file. The names come
// first: most files cannot be a main file by their name, and a directory of a thousand
// recordings is then listed without opening each.
QStringList sideFilesOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    AirDomoSidePaths side;
    if (hasSuffix(name, ".csv")) {
        side = airDomoCsvSidePaths(path);
        if (side.status == path && side.parameter == path && side.card == path)
            return {};
        if (csvTitle(readHead(path, 256)) != AIRDOMO_MAIN_TITLE)
            return {};
    } else if (hasSuffix(name, ".log")) {
        if (!name.endsWith(QLatin1String("KV_SA_01.LOG"), Qt::CaseInsensitive))
            return {};
        const QByteArray head = readHead(path, SAMPLE_LOG_MAGIC_SIZE + SAMPLE_LOG_HEADER_SIZE);
        if (head.size() < SAMPLE_LOG_MAGIC_SIZE + SAMPLE_LOG_HEADER_SIZE || !head.startsWith(sampleLogMagic()))
            return {};
        SampleLogHeader header;
        parseSampleLogHeader(head.constData() + SAMPLE_LOG_MAGIC_SIZE, header);
        settingsT settings;
        std::memcpy(settings.title, header.title, TITLE_SIZE);
        if (!isAirDomoMainLog(path, settings))
            return {};
        side = airDomoBinarySidePaths(path);
    } else {
        return {};
    }
    QStringList files;
    for (const QString& p : {side.status, side.parameter, side.card}) {
        if (p != path)
            files.append(p);
    }
    return files;
}

// The same file whatever the spelling: an existing file by its device and inode (through links,
// and one stat instead of a look at every directory of its path), another by its absolute path.
QString fileKey(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("\x01%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString inDirectory(const QString& dir, const QString& name)
{
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

// The first bytes of the CSV this tool writes: a "Time" heading (controller exports start with
// a title line, airDomo-VIS exports with an empty line).
bool isOwnCsv(const QString& path)
{
    QFile file;
    if (!lximport::openRegularFile(file, path))
        return false;
    const QByteArray head = file.read(5);
    return head == "Time," || head == "Time\n";
}

// The files of a directory that are outputs this tool writes into that same directory: named
// after another file of it (its name without the extension, perhaps with "-2", "-3", ...) with
// the extension of a format written there, and, for CSV, in the tool's own CSV form. Taken as
// inputs, a second run into the input directory would export the first run's outputs.
QSet<QString> ownOutputsIn(const QString& dir, const QStringList& names, const ExportOptions& options)
{
    QSet<QString> own;
    const QString here = QFileInfo(dir).canonicalFilePath();
    QStringList extensions;
    for (int f = 0; f < EXPORT_FORMATS; ++f) {
        const ExportTarget& t = options.targets[f];
        if (t.given && t.directory && !here.isEmpty() && QFileInfo(t.path).canonicalFilePath() == here)
            extensions.append(QLatin1Char('.') + g_exportFormatName(g_exportFormat(f)));
    }
    if (extensions.isEmpty())
        return own;
    static const QRegularExpression numbered(QStringLiteral("^(.*)-[0-9]+$"));
    for (const QString& name : names) {
        for (const QString& extension : extensions) {
            if (!name.endsWith(extension))
                continue;
            const QString stem = name.chopped(extension.size());
            const QRegularExpressionMatch m = numbered.match(stem);
            const QStringList bases = m.hasMatch() ? QStringList{stem, m.captured(1)} : QStringList{stem};
            bool named = false;
            for (const QString& other : names) {
                if (other != name && bases.contains(QFileInfo(other).completeBaseName()))
                    named = true;
            }
            if (named && (extension != QLatin1String(".csv") || isOwnCsv(inDirectory(dir, name))))
                own.insert(name);
        }
    }
    return own;
}

} // namespace

InputKind g_inputKindOf(const QByteArray& head, const QString& fileName)
{
    if (isProjectHead(head))
        return InputKind::Project;
    if (head.startsWith(sampleLogMagic()))
        return InputKind::SampleLog;
    if (isVisHead(head))
        return InputKind::AirDomoVis;
    if (hasSuffix(fileName, ".gpx"))
        return InputKind::Project;
    if (hasSuffix(fileName, ".log"))
        return InputKind::SampleLog;
    if (hasSuffix(fileName, ".csv"))
        return InputKind::ControllerCsv;
    return InputKind::Unknown;
}

InputKind g_inputKind(const QString& path)
{
    QFile file;
    if (!lximport::openRegularFile(file, path))
        return InputKind::Unknown;
    return g_inputKindOf(file.read(INPUT_KIND_HEAD), QFileInfo(path).fileName());
}

QVector<ExportInput> g_listExportInputs(const QStringList& arguments, const ExportOptions* options)
{
    QVector<ExportInput> inputs;
    // A file named twice (also through its directory) is exported once.
    QSet<QString> listed;
    const auto add = [&inputs, &listed](const QString& path) {
        const QString key = fileKey(path);
        if (listed.contains(key))
            return false;
        listed.insert(key);
        inputs.append({path, QString()});
        return true;
    };
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (!info.exists()) {
            inputs.append({argument, ExportTexts::tr("No such file or directory")});
            continue;
        }
        if (!info.isDir()) {
            add(argument);
            continue;
        }
        const QDir dir(argument);
        QStringList names;
        const QFileInfoList entries = dir.entryInfoList(QDir::Files);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            if (entry.isFile() && (hasSuffix(name, ".gpx") || hasSuffix(name, ".csv") || hasSuffix(name, ".log")))
                names.append(name);
        }
        // By bytes, so the order does not depend on the locale.
        std::sort(names.begin(), names.end());
        QSet<QString> side;
        for (const QString& name : names) {
            const QStringList files = sideFilesOf(dir.filePath(name));
            for (const QString& f : files)
                side.insert(QFileInfo(f).fileName());
        }
        const QSet<QString> own = options ? ownOutputsIn(argument, names, *options) : QSet<QString>();
        bool found = false;
        for (const QString& name : names) {
            if (side.contains(name) || own.contains(name))
                continue;
            found = true;
            add(inDirectory(argument, name));
        }
        if (!found)
            inputs.append({argument, ExportTexts::tr("No recording or project in this directory")});
    }
    return inputs;
}

QStringList ExportOutputs::list() const
{
    QStringList paths;
    for (const QString& p : path) {
        if (!p.isEmpty())
            paths.append(p);
    }
    return paths;
}

bool g_planExportOutputs(
    const QVector<ExportInput>& inputs, const ExportOptions& options, QVector<ExportOutputs>* plan, QString* error)
{
    plan->clear();
    plan->resize(inputs.size());
    bool writes = false;
    for (const ExportTarget& t : options.targets)
        writes = writes || t.given;
    if (!writes)
        return true;
    // Never replaced by an output: the inputs and the side files read with them.
    QSet<QString> taken;
    for (const ExportInput& input : inputs) {
        if (!input.error.isEmpty())
            continue;
        taken.insert(fileKey(input.path));
        const QStringList side = sideFilesOf(input.path);
        for (const QString& f : side)
            taken.insert(fileKey(f));
    }
    for (int f = 0; f < EXPORT_FORMATS; ++f) {
        const ExportTarget& t = options.targets[f];
        if (!t.given || t.directory)
            continue;
        const QString name = g_exportFormatName(g_exportFormat(f));
        if (inputs.size() != 1) {
            *error = QStringLiteral("--%1 %2 is one file, but there are %3 inputs; give a directory (ending in '/')")
                         .arg(name, t.path)
                         .arg(inputs.size());
            return false;
        }
        if (taken.contains(fileKey(t.path))) {
            *error = QStringLiteral("--%1 %2 would replace an input").arg(name, t.path);
            return false;
        }
        (*plan)[0].path[f] = t.path;
    }

    for (int i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].error.isEmpty())
            continue;
        const QFileInfo info(inputs[i].path);
        const QString base = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
        ExportOutputs& out = (*plan)[i];
        for (int n = 1;; ++n) {
            const QString stem = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
            bool free = true;
            for (int f = 0; f < EXPORT_FORMATS && free; ++f) {
                const ExportTarget& t = options.targets[f];
                if (!t.given || !t.directory)
                    continue;
                out.path[f] = inDirectory(t.path, stem + QLatin1Char('.') + g_exportFormatName(g_exportFormat(f)));
                free = !taken.contains(fileKey(out.path[f]));
            }
            if (free)
                break;
        }
        for (int f = 0; f < EXPORT_FORMATS; ++f) {
            if (options.targets[f].given && options.targets[f].directory)
                taken.insert(fileKey(out.path[f]));
        }
    }
    return true;
}
