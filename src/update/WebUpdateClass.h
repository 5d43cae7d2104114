#pragma once

// The silent version check at start-up: one request for the server's version file, one
// signal with the answer, no window.

#include "UpdateDownload.h"
#include "update/rules/UpdateRules.h"

#include <QObject>
#include <QString>

class WebUpdateClass : public QObject {
    Q_OBJECT

public:
    WebUpdateClass(QString version, const UpdateSource& source, QObject* parent = nullptr);

signals:
    // 1 when the server offers a newer version, otherwise 0 (also on every error).
    void m_webUpdateReady(int state);

private slots:
    void s_readFinished();

private:
    QString version;
    UpdateDownload* reply = nullptr;
};
