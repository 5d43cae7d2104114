#pragma once

// The work of lumentrax-export: one input read into a model of its own and written to its
// outputs with the program's own chart plan, chart assembly and print page, and the run over
// all inputs.
//
// The charts are the toolkit's chart widgets, which live on the main thread of a process only.
// Reading a typical recording takes a few milliseconds and its chart, picture and page some
// hundreds, so threads that only read would gain next to nothing: the run spreads the inputs
// over helper processes of this program instead ("--worker"), each exporting one input at a
// time on its main thread and asking for the next when it is done, while the first process
// only hands out the inputs and prints the results. A helper that ends on an input fails that
// input only; the run goes on with a new helper.

#include "export/rules/ExportOptions.h"

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// One input and what to make of it.
struct ExportJob {
    int index = 0;
    QString input;
    std::array<QString, EXPORT_FORMATS> outputs; // empty where the format is not asked
    bool answer = false;
    bool hasSets = false;
    QVector<int> sets;
    ExportRange range;
    QSize size = EXPORT_DEFAULT_SIZE;
    bool check = false;
    bool report = false; // the --report line is made
    QStringList joined;  // with --join: every input, joined into the first

    QJsonObject toJson() const;
    static ExportJob fromJson(const QJsonObject& json);
};

// What became of it.
struct ExportOutcome {
    int index = 0;
    bool ok = false;
    QString message;     // why it failed
    QStringList outputs; // the files written
    QStringList notes;   // the import's questions with their answers, and its warnings
    QString check;       // the --check report
    QString report;      // the --report line

    QJsonObject toJson() const;
    static ExportOutcome fromJson(const QJsonObject& json);
};

// Exports one input: reads it, applies the shown sets and the range, writes every output to
// a temporary file beside its target and puts them in place only when all were written.
// Needs the application object; runs on the main thread.
ExportOutcome g_exportOne(const ExportJob& job);

// The loop of a helper process: one job per line on standard input (JSON), one outcome per
// line on standard output, until the input ends.
int g_runExportWorker();

// The whole run: the inputs listed, their outputs named, the jobs done in helper processes,
// one result line per input. Needs only the core application object. Returns the exit status.
int g_runExport(const ExportOptions& options);
