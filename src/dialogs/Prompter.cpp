/*
 * Shows message boxes and file dialogs, each blocking its caller until the user has answered. The
 * box methods share one helper that builds the box, makes its labels plain text and turns the
 * outcome into a standard button. Callers go through instance(), which hands out the built-in
 * object unless setInstance() has put another in front of it.
 */
#include "Prompter.h"

#include <QFileDialog>
#include <QLabel>

namespace {
// Not owned: whoever installs an object must reset this before destroying it.
Prompter* g_override = nullptr;

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
    const QString& informative, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // Has to come before the loop, which reaches only labels that exist: the box creates this
    // text's label here.
    box.setInformativeText(informative);
    // The box sets the format of its first text only; the informative one has a label of its own.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // The result -1 is reported as Cancel even if buttons does not contain it, so a question
    // offering Yes and No can still return Cancel.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}
} // namespace

Prompter& Prompter::instance()
{
    static Prompter real;
    return g_override ? *g_override : real;
}

void Prompter::setInstance(Prompter* p)
{
    g_override = p;
}

QMessageBox::StandardButton Prompter::question(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showBox(QMessageBox::Question, parent, title, text, QString(), buttons, defaultButton);
}

void Prompter::warning(QWidget* parent, const QString& title, const QString& text, const QString& informative)
{
    showBox(QMessageBox::Warning, parent, title, text, informative, QMessageBox::Ok);
}

void Prompter::critical(QWidget* parent, const QString& title, const QString& text, const QString& informative)
{
    showBox(QMessageBox::Critical, parent, title, text, informative, QMessageBox::Ok);
}

void Prompter::information(QWidget* parent, const QString& title, const QString& text)
{
    showBox(QMessageBox::Information, parent, title, text, QString(), QMessageBox::Ok);
}

QString Prompter::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompter::saveFileName(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, const QString& defaultSuffix)
{
    // The static helper has no default suffix; this is the same dialog with one.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // An empty list gives an empty string here, the same answer as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}
