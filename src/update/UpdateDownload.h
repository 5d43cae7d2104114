#pragma once

// One GET request to the download server, held to its limits: the body is collected here and
// the transfer is aborted when it grows beyond the size limit, when no byte arrives for the
// idle time or when the whole transfer takes longer than the total time.

#include "update/rules/UpdateRules.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

class UpdateDownload : public QObject {
    Q_OBJECT

public:
    enum Failure { None, NetworkError, TooLarge, Idle, TooLong, BadAddress };

    // Sends the request at once. An empty url fails with BadAddress on the next event loop pass.
    UpdateDownload(QNetworkAccessManager* manager, const QUrl& url, const DownloadLimits& limits, QObject* parent);
    ~UpdateDownload() override;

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
    void m_fail(Failure why);

    QPointer<QNetworkReply> netReply;
    DownloadLimits limits;
    QByteArray data;
    Failure failed = None;
    QString networkError;
    QTimer idleTimer;
    QTimer totalTimer;
    bool done = false;
    bool badAddress = false;
};
