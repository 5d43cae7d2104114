/*
 * Serves canned HTTP answers on loopback sockets, driven by Qt signals, so a request is answered
 * only while the event loop runs. The bytes of a connection gather until its header is complete;
 * then the path picks a route, which decides whether the answer goes out at once, bit by bit,
 * after a release or not at all. A route is looked up when its request arrives, so it must be set
 * before that.
 */
#include "TestHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

TestHttpServer::TestHttpServer()
{
    // Port 0 lets the system pick a free port, which base() reads back.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            struct Request {
                QByteArray head;
                bool answered = false;
            };
            // Shared with the readyRead lambda, because a header may arrive over several signals.
            auto request = std::make_shared<Request>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                const QByteArray bytes = socket->readAll();
                if (request->answered)
                    return; // one request per connection
                request->head.append(bytes);
                // Searches all bytes so far, since the blank line may be split between two reads.
                if (!request->head.contains("\r\n\r\n"))
                    return;
                request->answered = true;
                // "GET /a HTTP/1.1" splits into three parts, of which the second, "/a", is the
                // path.
                const QList<QByteArray> line = request->head.left(request->head.indexOf("\r\n")).split(' ');
                m_answer(socket, line.size() >= 2 ? line.at(1) : QByteArray());
            });
        }
    });
}

QString TestHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
}

void TestHttpServer::m_answer(QTcpSocket* socket, const QByteArray& path)
{
    // Counted before the mode is looked at, so stalled and held requests are hits too.
    ++counts[path];
    const Route r = routes.value(path, Route{404, QByteArray("not here"), Mode::Send, 20});
    if (r.mode == Mode::Stall)
        return;
    if (r.mode == Mode::Hold) {
        holding[path].append(socket);
        return;
    }
    // Content-Length is the full body size in Trickle mode too, so a client can tell that more is
    // to come.
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status)
        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(r.body.size())
        + (r.location.isEmpty() ? QByteArray() : "\r\nLocation: " + r.location) + "\r\nConnection: close\r\n\r\n";
    if (r.mode == Mode::Send) {
        socket->write(head + r.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // As a child of the socket, the timer goes with it when the client hangs up.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = r.body] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(*sent, 1));
        ++*sent;
    });
    timer->start(r.trickleMs);
}

void TestHttpServer::release(const QByteArray& path)
{
    // The mode must change first, or m_answer would put the sockets back on hold.
    if (routes.contains(path))
        routes[path].mode = Mode::Send;
    const QList<QPointer<QTcpSocket>> sockets = holding.take(path);
    for (const QPointer<QTcpSocket>& socket : sockets) {
        // Null when the client disconnected while it was held.
        if (socket) {
            --counts[path]; // counted when it came
            m_answer(socket, path);
        }
    }
}
