#pragma once

// The inputs of the batch exporter and the names of its outputs: which files a directory
// holds for it, what kind of file each one is, and where each output of each input goes.
// Widget-free; reads directories and the first bytes of files, writes nothing.

#include "ExportOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

enum class InputKind { Project, SampleLog, ControllerCsv, AirDomoVis, Unknown };

// The kind of a file from its first bytes (at least INPUT_KIND_HEAD of them where the file has
// them) and, when they tell nothing, its name: the project magic, the sampling log magic, the
// empty first line of an airDomo-VIS export (after a byte order mark), else the extension
// (.gpx, .log, .csv in any letter case; a damaged file then gets its reader's message).
constexpr int INPUT_KIND_HEAD = 64;
InputKind g_inputKindOf(const QByteArray& head, const QString& fileName);
// The same for a file on disk; Unknown when it cannot be read as a regular file.
InputKind g_inputKind(const QString& path);

// One input of a run: a file named on the command line or found in a named directory, or a
// name that gives no input, with the reason.
struct ExportInput {
    QString path; // as the user wrote it, a directory's files as DIR/NAME
    QString error;
};

// The inputs of the arguments, in their order; a directory's files sorted by name. Of a
// directory only regular files ending in .gpx, .csv or .log (any letter case) are taken, and
// not the airDomo side files of a recording beside them (found as the import finds them). A
// file named again (also through its directory) is taken at its first place only. With the
// options of the run, a directory that is also an output directory leaves out the files this
// tool writes there: named after another of its files, perhaps with "-2", "-3", ..., with the
// extension of a format written there (CSV only in the tool's own form).
QVector<ExportInput> g_listExportInputs(const QStringList& arguments, const ExportOptions* options = nullptr);

// The output paths of every input, one per format (empty where the format is not asked).
// In a directory an input's files share one name, its file name without the extension,
// with "-2", "-3", ... added where that name is taken by an earlier input's output or the
// output would replace an input or one of its side files. False with the reason for wrong
// usage: a FILE target with more or fewer than one input, or one that is an input itself.
struct ExportOutputs {
    std::array<QString, EXPORT_FORMATS> path;
    QStringList list() const; // the given paths in format order
};
bool g_planExportOutputs(
    const QVector<ExportInput>& inputs, const ExportOptions& options, QVector<ExportOutputs>* plan, QString* error);
