#pragma once

// A minimal HTTP/1.1 server on 127.0.0.1 for the update tests: answers GET requests from a
// table of paths with given bytes, status and redirect target, or stalls, or trickles the body
// byte by byte, or holds the answer until the test releases it. Unknown paths get 404. Runs on
// the test's event loop.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

class TestHttpServer {
public:
    enum class Mode {
        Send,    // status, headers and body at once
        Stall,   // reads the request and never answers
        Trickle, // headers, then one byte of the body every trickleMs
        Hold,    // reads the request and answers as Send once released
    };
    struct Route {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Send;
        int trickleMs = 20;
        QByteArray location = QByteArray(); // sent as the Location header when not empty
    };

    TestHttpServer();

    // "http://127.0.0.1:PORT"
    QString base() const;
    void route(const QByteArray& path, const Route& r) { routes.insert(path, r); }
    void serve(const QByteArray& path, const QByteArray& body) { route(path, Route{200, body, Mode::Send, 20}); }
    int hits(const QByteArray& path) const { return counts.value(path); }
    // Requests of path that the server holds (Mode::Hold) and has not answered yet.
    int held(const QByteArray& path) const { return holding.value(path).size(); }
    // Answers the held requests of path, and later ones, as Mode::Send.
    void release(const QByteArray& path);

private:
    void m_answer(QTcpSocket* socket, const QByteArray& path);

    QTcpServer server;
    QHash<QByteArray, Route> routes;
    QHash<QByteArray, int> counts;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> holding;
};
