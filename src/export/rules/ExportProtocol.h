#pragma once

// The jobs and outcomes that the batch exporter's first process and its helper processes
// ("--worker", BatchExport.h) exchange, one JSON object per line. Widget-free, so the reading
// of a line is tested and fuzzed without a window.

#include "ExportOptions.h"

#include <QByteArray>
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
    QStringList limits; // the --limit texts
    int patternSet = -1;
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

// One object as a line of the exchange: compact JSON in plain ASCII (every other character
// escaped) and a line break (JSON escapes every line break inside a string).
QByteArray g_exportJsonLine(const QJsonObject& json);
