#pragma once

// The update dialog: shows the program's and the server's versions, downloads the updater
// with a progress bar, checks its signature and saves it in the settings directory. Accepted
// only when a genuine updater has been saved.

#include "WebUpdateClass.h"
#include "update/rules/UpdaterSignature.h"

#include <QDialog>
#include <QString>

#include "ui_LXUpdateClass.h"

class LXUpdateClass : public QDialog {
    Q_OBJECT

public:
    LXUpdateClass(QWidget* parent, QString version, QString saveDir, const UpdateSource& source);
    ~LXUpdateClass() override;

    // The reason an updater is refused, for "Error: %1".
    static QString m_checkText(const UpdaterVerdict& verdict);

    // Closing the dialog in any other way than by a saved update ends its transfers, so a
    // late reply can neither save nor announce an update nobody waits for.
    void done(int result) override;

    // The transfers of the version file and of the updater while they run, for tests.
    UpdateDownload* m_versionReply() const { return verReply; }
    UpdateDownload* m_fileReply() const { return fileReply; }

private slots:
    void s_readVerFinished();
    void s_updatePressed();
    void s_updateReadProgress(qint64 bytesRead, qint64 totalBytes);
    void s_readFileFinished();
    void s_exitPressed();

private:
    // Appends one line as plain text: server texts never become markup.
    void m_appendStatus(const QString& line);
    bool m_saveUpdater(const QByteArray& bytes, QString* error);

    UpdateDownload* verReply = nullptr;
    UpdateDownload* fileReply = nullptr;
    QString version;
    QString saveDir;
    UpdateSource source;

    // The form's widgets; tests find them by their object names.
    Ui_UpdateClass ui;
};
