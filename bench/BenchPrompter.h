#pragma once

// The dialog seam of the benchmarks that run the program's windows: no dialog may wait for an
// answer. Questions are answered No, message boxes go to standard error (a failed command is
// seen by its result), the open-file dialog names the benchmark's input and stamps the moment
// it answered.

#include "BenchSupport.h"
#include "dialogs/Prompter.h"

#include <cstdio>

namespace lxbench {

class BenchPrompter : public Prompter {
public:
    QMessageBox::StandardButton question(
        QWidget*, const QString&, const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::No;
    }
    void warning(QWidget*, const QString& title, const QString& text, const QString&) override { show(title, text); }
    void critical(QWidget*, const QString& title, const QString& text, const QString&) override { show(title, text); }
    void information(QWidget*, const QString&, const QString&) override { }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        acceptMs = nowMs();
        return nextFile;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return QString();
    }

    QString nextFile;     // the answer of the open-file dialog
    double acceptMs = -1; // when it was given (nowMs), -1 before

private:
    static void show(const QString& title, const QString& text)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
};

} // namespace lxbench
