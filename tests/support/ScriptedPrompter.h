#pragma once

// Stand-in for the dialog seam: answers questions and file dialogs from a script and records
// every box it was asked to show.

#include "dialogs/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString kind; // "question", "warning", "critical", "information", "open", "save"
        QString title;
        QString text;
        QString informative; // warning and critical only
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    QList<QMessageBox::StandardButton> buttons; // answers to question(); No once empty
    QStringList fileNames;                      // answers to the file dialogs; "" once empty
    QList<Shown> shown;
    QStringList saveSuffixes; // the default suffix of every save dialog

    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override;
    void warning(
        QWidget* parent, const QString& title, const QString& text, const QString& informative = QString()) override;
    void critical(
        QWidget* parent, const QString& title, const QString& text, const QString& informative = QString()) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    // Like the real dialog, adds defaultSuffix to a scripted name without a suffix.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        const QString& defaultSuffix) override;
};
