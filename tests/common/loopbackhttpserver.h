#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <chrono>

// An HTTP server on 127.0.0.1 for tests: answers every request with `response` once its headers
// have arrived (never, while `response` is empty) and keeps the bytes it received.
class LoopbackHttpServer : public QObject
{
public:
    QByteArray response;
    QByteArray received;
    // When set, the response goes out one byte per interval, the way a stalled server keeps a
    // connection alive; `trickled` counts the bytes sent so.
    std::chrono::milliseconds trickleInterval{0};
    int trickled = 0;
    // Connections that the other side has closed.
    int closedByClient = 0;

    LoopbackHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    if (socket->error() == QAbstractSocket::RemoteHostClosedError)
                        ++closedByClient;
                });
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    received += socket->readAll();
                    if (!received.contains("\r\n\r\n") || response.isEmpty())
                        return;
                    if (trickleInterval.count() > 0) {
                        trickle(socket);
                        return;
                    }
                    socket->write(response);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const char *path = "/") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) +
                    QString::fromUtf8(path));
    }
    void close() { m_server.close(); }

    // A complete response with a body, closing the connection after it.
    static QByteArray reply(const QByteArray &status, const QByteArray &body,
                            const QByteArray &headers = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" +
               body;
    }

private:
    void trickle(QTcpSocket *socket)
    {
        if (socket->findChild<QTimer *>())
            return;
        auto *timer = new QTimer(socket);
        timer->setInterval(trickleInterval);
        connect(
            timer, &QTimer::timeout, socket, [this, socket, timer, next = qsizetype(0)]() mutable {
                if (socket->state() != QAbstractSocket::ConnectedState || next == response.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(response.mid(next++, 1));
                ++trickled;
            });
        timer->start();
    }

    QTcpServer m_server;
};
