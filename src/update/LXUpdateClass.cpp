/*
 * Runs the update dialog as a chain of signals. The constructor requests the version file, and its
 * end decides whether the update button is enabled; a press requests the updater, whose end has
 * the bytes verified and saved. The two transfer pointers carry the state between these steps.
 * Bytes go to the disk only after verifyUpdater has found them authentic, and accept() follows
 * only a successful save. With a result other than Accepted, done() drops both transfers.
 */
#include "LXUpdateClass.h"

#include "UpdateDownload.h"
#include "dialogs/Prompter.h"
#include "model/CheckedFile.h"
#include "update/rules/HandOver.h"

#include <QBuffer>
#include <QTextCursor>

#include <utility>

LXUpdateClass::LXUpdateClass(QWidget* parent, QString pVersion, QString pSaveDir, const UpdateSource& pSource)
    : QDialog(parent)
    , version(std::move(pVersion))
    , saveDir(std::move(pSaveDir))
    , source(pSource)
{
    ui.setupUi(this);
    connect(ui.buttonExit, &QPushButton::clicked, this, &LXUpdateClass::s_exitPressed);
    connect(ui.buttonUpdate, &QPushButton::clicked, this, &LXUpdateClass::s_updatePressed);
    m_appendStatus(tr("Existing Lumentrax Version: %1").arg(version));
    m_appendStatus(tr("Looking for new version ..."));

    // Connecting after the start loses no signal: the transfer reports its end from the event
    // loop, even for an empty address.
    verReply = UpdateDownload::versionFile(source, this);
    connect(verReply, &UpdateDownload::m_finished, this, &LXUpdateClass::s_readVerFinished);
}

LXUpdateClass::~LXUpdateClass()
{
    // Their transfers end before the form goes.
    delete verReply;
    // Either pointer may be null here, which delete accepts. Left to their parent, the transfers
    // would be deleted only in the base class destructor, when this class's own members are
    // already gone.
    delete fileReply;
}

void LXUpdateClass::m_appendStatus(const QString& line)
{
    // A separate cursor on the document puts the line at the end, wherever the user has left the
    // visible one.
    QTextCursor cursor(ui.editStatus->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already holds one block, so the first line goes into it and no blank line
    // stands on top.
    if (!ui.editStatus->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    ui.editStatus->setTextCursor(cursor);
    ui.editStatus->ensureCursorVisible();
}

void LXUpdateClass::s_readVerFinished()
{
    // parseVersionFile judges by length alone, so an error page of exactly 12 bytes would count as
    // valid; hence failure is tested as well.
    const VersionFile v = parseVersionFile(verReply->body());
    const UpdateDownload::Failure failure = verReply->failure();
    if (failure == UpdateDownload::None && v.valid) {
        m_appendStatus(tr("New Lumentrax Version: %1").arg(v.version));
        if (versionIsNewer(version, v.version)) {
            m_appendStatus(tr("Ready to start Update. (%1 kB)").arg(v.sizeKb));
            ui.buttonUpdate->setEnabled(true);
        } else {
            m_appendStatus(tr("No Update neccessary"));
            ui.buttonUpdate->setEnabled(false);
        }
        return;
    }
    // A reply of the wrong length (also one beyond the read limit) carries no error of its own:
    // the toolkit's default text.
    const QString error = failure == UpdateDownload::None || failure == UpdateDownload::TooLarge
        ? QBuffer().errorString()
        : verReply->errorText();
    m_appendStatus(tr("Error: %1").arg(error));
    ui.buttonExit->setEnabled(true);
}

void LXUpdateClass::s_updatePressed()
{
    // fileReply stays set after a failed download, so the updater is requested at most once while
    // the dialog is open.
    if (fileReply)
        return;
    ui.buttonExit->setEnabled(false);
    ui.buttonUpdate->setEnabled(false);
    ui.progressBar->setRange(0, 100);
    ui.progressBar->setValue(0);
    fileReply = UpdateDownload::updater(source, this);
    connect(fileReply, &UpdateDownload::m_finished, this, &LXUpdateClass::s_readFileFinished);
    connect(fileReply, &UpdateDownload::m_progress, this, &LXUpdateClass::s_updateReadProgress);
}

void LXUpdateClass::s_updateReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    // The download is capped well below 2^31 bytes, so both fit the bar's range.
    if (totalBytes <= 0) {
        ui.progressBar->setRange(0, 0); // size unknown: the bar only shows that bytes arrive
        return;
    }
    // A value outside the range would be ignored by the bar, so the range comes first and qMin
    // caps a count above the announced size.
    ui.progressBar->setRange(0, int(totalBytes));
    ui.progressBar->setValue(int(qMin(bytesRead, totalBytes)));
}

QString LXUpdateClass::m_checkText(const UpdaterVerdict& verdict)
{
    switch (verdict.check) {
    case UpdaterCheck::Authentic:
        return QString();
    case UpdaterCheck::NoSignature:
        return tr("The updater is not signed; it was not saved.");
    case UpdaterCheck::NoKey:
        return tr("No update key is set in the settings, so the updater cannot be checked; it was not saved.");
    case UpdaterCheck::BadKey:
        return tr("The update key in the settings is not a valid key; the updater was not saved.");
    case UpdaterCheck::BadSignature:
        return tr("The updater's signature is not valid; it was not saved.");
    case UpdaterCheck::NotNewer:
        // This result is reached only after the signature has verified, so the version shown is
        // the signed one.
        return tr("The updater is version %1, which is not newer than this version; it was not saved.")
            .arg(verdict.version);
    }
    return QString();
}

void LXUpdateClass::s_readFileFinished()
{
    if (fileReply->failure() != UpdateDownload::None) {
        m_appendStatus(tr("Error: %1").arg(fileReply->errorText()));
        ui.buttonExit->setEnabled(true);
        return;
    }
    const QByteArray bytes = fileReply->body();
    // The signed version is compared with the program's own; the text from the version file plays
    // no part here.
    const UpdaterVerdict verdict = verifyUpdater(bytes, source.key, version);
    if (verdict.check != UpdaterCheck::Authentic) {
        m_appendStatus(tr("Error: %1").arg(m_checkText(verdict)));
        ui.buttonExit->setEnabled(true);
        return;
    }
    // The range may still be a byte count, or 0 to 0 when the size was unknown; a fixed one shows
    // a full bar in both cases.
    ui.progressBar->setRange(0, 100);
    ui.progressBar->setValue(100);

    QString error;
    if (!m_saveUpdater(bytes, &error)) {
        Prompter::instance().information(this, tr("Lumentrax Update"), tr("Unable to save update! %1").arg(error));
        return;
    }
    m_appendStatus(tr("Update successful..."));
    Prompter::instance().information(
        this, tr("Lumentrax Update"), tr("Lumentrax will be closed to perform the update!"));
    accept();
}

bool LXUpdateClass::m_saveUpdater(const QByteArray& bytes, QString* error)
{
    // Owner-only and replaced in one step, never through a link; the run bit comes only with
    // the check at the start.
    WriteFailure failure;
    if (!makeDirectories(saveDir, &failure)
        || !writeWholeFile(lxUpdaterPath(saveDir), bytes, &failure, StagedFile::Access::OwnerOnly)) {
        *error = failure.reason;
        return false;
    }
    return true;
}

// QDialog passes reject(), accept() and the closing of the window through here, so Escape ends the
// transfers just as the exit button does.
void LXUpdateClass::done(int result)
{
    if (result != QDialog::Accepted) {
        // The addresses of the members are taken, so that the members themselves become null and
        // the destructor does not delete a transfer a second time.
        for (UpdateDownload** d : {&verReply, &fileReply}) {
            if (*d) {
                (*d)->disconnect(this);
                (*d)->deleteLater(); // aborts its transfer; not at once, it may be emitting
                *d = nullptr;
            }
        }
    }
    QDialog::done(result);
}

void LXUpdateClass::s_exitPressed()
{
    reject();
}
