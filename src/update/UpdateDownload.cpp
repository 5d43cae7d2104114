#include "UpdateDownload.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateDownload::UpdateDownload(
    QNetworkAccessManager* manager, const QUrl& url, const DownloadLimits& pLimits, QObject* parent)
    : QObject(parent)
    , limits(pLimits)
{
    idleTimer.setSingleShot(true);
    totalTimer.setSingleShot(true);
    connect(&idleTimer, &QTimer::timeout, this, [this] { m_fail(badAddress ? BadAddress : Idle); });
    connect(&totalTimer, &QTimer::timeout, this, [this] { m_fail(TooLong); });
    if (url.isEmpty()) {
        // Reported from the event loop, as every other outcome is: the idle timer fires at once.
        badAddress = true;
        idleTimer.start(0);
        return;
    }
    netReply = manager->get(QNetworkRequest(url));
    connect(netReply, &QIODevice::readyRead, this, &UpdateDownload::s_readyRead);
    connect(netReply, &QNetworkReply::downloadProgress, this, &UpdateDownload::s_downloadProgress);
    connect(netReply, &QNetworkReply::finished, this, &UpdateDownload::s_replyFinished);
    idleTimer.start(limits.idleMs);
    totalTimer.start(limits.totalMs);
}

UpdateDownload::~UpdateDownload()
{
    if (netReply) {
        netReply->disconnect(this);
        netReply->abort();
        netReply->deleteLater();
    }
}

QString UpdateDownload::errorText() const
{
    switch (failed) {
    case None:
        return QString();
    case NetworkError:
        return networkError;
    case TooLarge:
        return tr("The download is larger than %1.").arg(QLocale().formattedDataSize(limits.maxBytes, 0));
    case Idle:
        return tr("The server sent no data for %1 s.").arg(QLocale().toString(limits.idleMs / 1000.0));
    case TooLong:
        return tr("The download took longer than %1 s.").arg(QLocale().toString(limits.totalMs / 1000.0));
    case BadAddress:
        return tr("The update server address is not an http address.");
    }
    return QString();
}

void UpdateDownload::s_readyRead()
{
    if (done)
        return;
    // Read no more than one byte past the limit, so a large body never sits in memory.
    const qint64 room = limits.maxBytes - data.size() + 1;
    data.append(netReply->read(room));
    if (data.size() > limits.maxBytes) {
        m_fail(TooLarge);
        return;
    }
    idleTimer.start(limits.idleMs);
}

void UpdateDownload::s_downloadProgress(qint64 bytesRead, qint64 totalBytes)
{
    if (done)
        return;
    if (totalBytes > limits.maxBytes || bytesRead > limits.maxBytes) {
        m_fail(TooLarge);
        return;
    }
    emit m_progress(bytesRead, totalBytes);
}

void UpdateDownload::s_replyFinished()
{
    if (done)
        return;
    s_readyRead();
    if (done)
        return;
    done = true;
    idleTimer.stop();
    totalTimer.stop();
    if (netReply->error() != QNetworkReply::NoError) {
        failed = NetworkError;
        networkError = netReply->errorString();
    }
    emit m_finished();
}

void UpdateDownload::m_fail(Failure why)
{
    if (done)
        return;
    done = true;
    failed = why;
    idleTimer.stop();
    totalTimer.stop();
    if (netReply) {
        netReply->disconnect(this);
        netReply->abort();
    }
    emit m_finished();
}
