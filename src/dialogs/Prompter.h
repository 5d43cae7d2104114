#pragma once

// The one seam through which the program shows message boxes and file dialogs. Production
// code asks Prompter::instance(); tests install a scripted stand-in that answers in advance
// and records the titles and texts it was shown. Boxes show their texts as plain text: paths
// and names from the disk are data, never markup.

#include <QMessageBox>
#include <QString>

class QWidget;

class Prompter {
public:
    virtual ~Prompter() = default;

    static Prompter& instance();
    // Installs p (not owned) as the seam; nullptr restores the real dialogs.
    static void setInstance(Prompter* p);

    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    // informative: a second text beneath the first, such as the file and the system's reason.
    virtual void warning(
        QWidget* parent, const QString& title, const QString& text, const QString& informative = QString());
    virtual void critical(
        QWidget* parent, const QString& title, const QString& text, const QString& informative = QString());
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    // defaultSuffix (without the dot) is added to a name typed without a suffix, before the
    // dialog asks whether to replace an existing file, so that the question is about the file
    // that will be written.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        const QString& defaultSuffix = QString());
};
