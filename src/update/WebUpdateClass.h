#pragma once

// The silent version check at start-up: one request for the server's version file, one
// signal with the answer, no window.

#include "update/rules/UpdateRules.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class UpdateDownload;

// Where the update comes from, as the settings hold it, and the limits of its downloads.
struct UpdateSource {
    QString server; // base address, scheme and host
    QString key;    // the maker's public key, base64
    DownloadLimits limits;
};

class WebUpdateClass : public QObject {
    Q_OBJECT

public:
    WebUpdateClass(QString version, const UpdateSource& source);
    ~WebUpdateClass() override;

    QString version;
    QNetworkAccessManager* manager = nullptr;
    UpdateDownload* reply = nullptr;

signals:
    // 1 when the server offers a newer version, otherwise 0 (also on every error).
    void m_webUpdateReady(int state);

private slots:
    void s_readFinished();
};
