#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

#include <functional>
#include <memory>

// Waits for a condition that web pages meet in their own time; the limit only ends a test that
// would otherwise hang.
inline bool eventually(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 60'000);
}

// The result of `script` in `page`, once the page has run it.
inline QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant &value) { *result = value; });
    eventually([&] { return result->has_value(); });
    return result->value_or(QVariant());
}

// An HTTP server on the loopback address. Each path answers with the page set for it, or 404;
// paths marked as hanging get no answer at all. Requests are recorded in order.
class LocalWebServer : public QObject
{
public:
    struct Request
    {
        QString path;
        QByteArray userAgent;
    };

    LocalWebServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    QString origin() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    void setPage(const QString &path, const QByteArray &html) { m_pages[path] = html; }
    void setHanging(const QString &path) { m_hanging.insert(path); }
    // Answers `path` with headers that promise more than the body it then sends.
    void setTruncated(const QString &path, const QByteArray &html) { m_truncated[path] = html; }

    // Requests for pages, favicons left out.
    QStringList pagePaths() const
    {
        QStringList paths;
        for (const Request &request : m_requests)
            if (request.path != "/favicon.ico")
                paths << request.path;
        return paths;
    }
    const QList<Request> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request{QString::fromLatin1(requestLine.value(1)), {}};
        for (const QByteArray &line : lines)
            if (line.toLower().startsWith("user-agent:"))
                request.userAgent = line.mid(11).trimmed();
        m_requests << request;
        if (m_hanging.contains(request.path))
            return;
        if (m_truncated.contains(request.path)) {
            const QByteArray body = m_truncated[request.path];
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(body.size() + 100000) + "\r\n\r\n" + body);
            socket->flush();
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(200, socket, [guard] {
                if (guard)
                    guard->abort();
            });
            return;
        }
        const bool found = m_pages.contains(request.path);
        const QByteArray body = found ? m_pages[request.path] : QByteArray("not found");
        socket->write(QByteArray(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                      "\r\nContent-Type: text/html\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QString, QByteArray> m_pages;
    QMap<QString, QByteArray> m_truncated;
    QSet<QString> m_hanging;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};
