/*
 * Carries out one GET across its redirects and reports the end once through m_finished. The
 * constructor sends the request; after that, signals and timers drive everything. Bytes are
 * gathered in data up to the size limit, while one timer restarts with arriving data and another
 * runs over the whole transfer. Each outcome sets done before the signal is emitted, and from then
 * on the handlers return at once. A caller therefore reads failure(), errorText() and body() after
 * m_finished.
 */
#include "UpdateDownload.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int REASON_LIMIT = 80;

// The server's reason phrase is shown as it came, but not as control characters or at any
// length.
QString shownReason(QString reason)
{
    // Replacing comes before simplified(), which merges the blanks: "Not\r\nFound" becomes "Not
    // Found". The cut comes last, so the limit counts the characters that are shown.
    for (QChar& c : reason) {
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    return reason.simplified().left(REASON_LIMIT);
}

// The answers that send a GET elsewhere; 300 (a choice) and 304 (not modified) do not.
bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A valid QUrl can have any scheme, and the access manager also serves file addresses, so a
// redirect to one has to be refused here.
bool isHttpAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}
} // namespace

QNetworkAccessManager* UpdateDownload::manager()
{
    // The application object owns the manager and deletes it; QPointer then turns null instead of
    // dangling, and the next call makes a new one.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}

UpdateDownload* UpdateDownload::versionFile(const UpdateSource& source, QObject* parent)
{
    // Only the size limit is changed, on a copy; the time limits stay those of the source.
    DownloadLimits limits = source.limits;
    limits.maxBytes = VERSION_REPLY_LIMIT;
    return new UpdateDownload(versionFileUrl(source.server), limits, parent);
}

UpdateDownload* UpdateDownload::updater(const UpdateSource& source, QObject* parent)
{
    return new UpdateDownload(updaterUrl(source.server), source.limits, parent);
}

UpdateDownload::UpdateDownload(const QUrl& url, const DownloadLimits& pLimits, QObject* parent)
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
    m_send(url);
    // Started here and not in m_send, so that all redirects share one total time, while the idle
    // time begins anew with each request.
    totalTimer.start(limits.totalMs);
}

void UpdateDownload::m_send(const QUrl& url)
{
    QNetworkRequest request(url);
    // Redirects are followed here (s_replyFinished), not by the toolkit, whose own rules
    // either refuse other hosts or leave each step to a signal.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    netReply = manager()->get(request);
    connect(netReply, &QIODevice::readyRead, this, &UpdateDownload::s_readyRead);
    connect(netReply, &QNetworkReply::downloadProgress, this, &UpdateDownload::s_downloadProgress);
    connect(netReply, &QNetworkReply::finished, this, &UpdateDownload::s_replyFinished);
    idleTimer.start(limits.idleMs);
}

UpdateDownload::~UpdateDownload()
{
    // The reply belongs to the shared manager and would outlive this object. It is disconnected
    // first because abort() emits finished(), which would call back into an object being
    // destroyed.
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
        // Dividing by 1000.0 keeps fractions: 1500 ms is shown as 1.5 s, 30000 ms as 30 s.
        return tr("The server sent no data for %1 s.").arg(QLocale().toString(limits.idleMs / 1000.0));
    case TooLong:
        return tr("The download took longer than %1 s.").arg(QLocale().toString(limits.totalMs / 1000.0));
    case BadAddress:
        return tr("The update server address is not an http address.");
    case HttpStatus:
        return tr("The server answered with HTTP status %1.")
            .arg(httpReason.isEmpty() ? QString::number(httpStatus)
                                      : QStringLiteral("%1 %2").arg(httpStatus).arg(httpReason));
    case TooManyRedirects:
        return tr("The server redirected the request more than %1 times.").arg(MAX_REDIRECTS);
    case BadRedirect:
        return tr("The server redirected the request to an address that is not an http address.");
    }
    return QString();
}

void UpdateDownload::s_readyRead()
{
    if (done)
        return;
    // Read no more than one byte past the limit, so a large body never sits in memory.
    const qint64 room = limits.maxBytes - data.size() + 1;
    // With a limit of 4096 and 4000 bytes held, room is 97; if all 97 come, the size is 4097 and
    // the transfer fails. Data within the limit leaves room for at least one byte.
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
    // An announced size above the limit fails before the body has arrived. A size the server does
    // not give is -1 and passes on to the receiver.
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
    // Takes in what is still waiting in the reply. This can exceed the size limit and end the
    // transfer, hence the second test of done; it also restarts the idle timer, so the timers are
    // stopped only afterwards.
    s_readyRead();
    if (done)
        return;
    // Without an HTTP answer the attribute is invalid and toInt() gives 0, so a failed connection
    // falls through to the network error below.
    const QVariant status = netReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QUrl target = netReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (isFollowedRedirect(status.toInt()) && !target.isEmpty() && netReply->error() == QNetworkReply::NoError) {
        // A relative target such as "/files/x" takes its scheme and host from the address that
        // redirected.
        m_redirect(netReply->url().resolved(target));
        return;
    }
    done = true;
    idleTimer.stop();
    totalTimer.stop();
    // The status is tested before the toolkit's error, because a 404 sets both and the number with
    // its reason says more.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        // Also a redirect without a target, or an answer the toolkit takes without an error.
        failed = HttpStatus;
        httpStatus = status.toInt();
        httpReason = shownReason(netReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    } else if (netReply->error() != QNetworkReply::NoError) {
        failed = NetworkError;
        networkError = netReply->errorString();
    }
    emit m_finished();
}

void UpdateDownload::m_fail(Failure why)
{
    if (done)
        return;
    // Both fields are set before the signal, since the receiver asks for failure() inside its
    // slot.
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

void UpdateDownload::m_redirect(const QUrl& target)
{
    // redirects counts those already followed: the fifth passes with the count at 4, the sixth
    // finds 5 and fails.
    if (redirects >= MAX_REDIRECTS) {
        m_fail(TooManyRedirects);
        return;
    }
    if (!isHttpAddress(target)) {
        m_fail(BadRedirect);
        return;
    }
    ++redirects;
    // Signals of the old reply must not be taken for the new one's. It is deleted later because
    // its finished() signal is still being handled.
    netReply->disconnect(this);
    netReply->deleteLater();
    // What came so far belongs to the redirect, not to the file.
    data.clear();
    m_send(target);
}
