#pragma once

// One GET request to the download server, held to its limits: the body is collected here and
// the transfer is aborted when it grows beyond the size limit, when no byte arrives for the
// idle time or when the whole transfer takes longer than the total time. Redirects to an http
// or https address are followed, up to MAX_REDIRECTS; what is downloaded is judged by its
// content (the version file's form, the updater's signature), not by the server it came from.

#include "update/rules/UpdateRules.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

// Where the update comes from, as the settings hold it, and the limits of its downloads.
struct UpdateSource {
    QString server; // base address, scheme and host
    QString key;    // the maker's public key, base64
    DownloadLimits limits;
};

class UpdateDownload : public QObject {
    Q_OBJECT

public:
    enum Failure { None, NetworkError, TooLarge, Idle, TooLong, BadAddress, HttpStatus, TooManyRedirects, BadRedirect };

    static constexpr int MAX_REDIRECTS = 5;

    // Sends the request at once. An empty url fails with BadAddress on the next event loop pass.
    UpdateDownload(const QUrl& url, const DownloadLimits& limits, QObject* parent);
    ~UpdateDownload() override;

    // The two requests of the update: the version file (read to a little more than it may
    // hold) and the updater.
    static UpdateDownload* versionFile(const UpdateSource& source, QObject* parent);
    static UpdateDownload* updater(const UpdateSource& source, QObject* parent);
    // The program's one network access manager; it lives as long as the application object.
    static QNetworkAccessManager* manager();

    Failure failure() const { return failed; }
    // The failure as a sentence for "Error: %1"; the toolkit's own text for network errors.
    QString errorText() const;
    const QByteArray& body() const { return data; }

signals:
    void m_finished();
    void m_progress(qint64 bytesRead, qint64 totalBytes);

private:
    void s_readyRead();
    void s_downloadProgress(qint64 bytesRead, qint64 totalBytes);
    void s_replyFinished();
    void m_send(const QUrl& url);
    void m_redirect(const QUrl& target);
    void m_fail(Failure why);

    QPointer<QNetworkReply> netReply;
    DownloadLimits limits;
    QByteArray data;
    Failure failed = None;
    QString networkError;
    int redirects = 0;
    int httpStatus = 0;
    QString httpReason;
    QTimer idleTimer;
    QTimer totalTimer;
    bool done = false;
    bool badAddress = false;
};
