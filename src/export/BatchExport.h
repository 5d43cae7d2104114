#pragma once

// The work of lumentrax-export: one input read into a model of its own and written to its
// outputs with the program's own chart plan, chart assembly and print page, and the run over
// all inputs.
//
// The charts are the toolkit's chart widgets, which live on the main thread of a process only.
// Reading a typical recording takes a few milliseconds and its chart, picture and page some
// hundreds, so threads that only read would gain next to nothing: the run spreads the inputs
// over helper processes of this program instead ("--worker"), each exporting one input at a
// time on its main thread with the next one already in hand, while the first process only
// hands out the inputs and prints the results. A helper that ends on an input fails that input
// only; the one it held next and the rest go on in a new helper.

#include "export/rules/ExportProtocol.h"

// Exports one input: reads it, applies the shown sets and the range, writes every output to
// a temporary file beside its target and puts them in place only when all were written; where
// one still cannot be put in place, those already in place get their older files back.
// Needs the application object; runs on the main thread.
ExportOutcome g_exportOne(const ExportJob& job);

// The loop of a helper process: one job per line on standard input (JSON), one outcome per
// line on standard output, until the input ends.
int g_runExportWorker();

// The whole run: the inputs listed, their outputs named, the jobs done in helper processes,
// one result line per input. Needs only the core application object. Returns the exit status.
// The helpers are this program unless helper names another that speaks their protocol.
int g_runExport(const ExportOptions& options, const QString& helper = QString());
