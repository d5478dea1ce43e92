#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

class QObject;

// One posted notification. User-info values travel as QVariant::fromValue(value); an observer
// checks metaType() and treats a missing or different value as absent.
struct Notification
{
    QString name;
    const QObject *object = nullptr;
    QVariantMap userInfo;
};

// The process-wide hub through which parts that do not call each other exchange news. Posting is
// synchronous on the main thread: every matching observer runs before post() returns. Observers
// may post again and may add or remove observers (themselves included) while a post runs.
class NotificationCenter
{
public:
    using Observer = std::function<void(const Notification &)>;
    using Token = quint64;

    static NotificationCenter &defaultCenter();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // Observes `name` (every name when empty) posted with `object` (any object when null).
    // When `context` is given, the observer goes away with it.
    Token addObserver(const QString &name, const QObject *object, Observer observer,
                      const QObject *context = nullptr);
    void removeObserver(Token token);

    void post(const QString &name, const QObject *object = nullptr,
              const QVariantMap &userInfo = {});

    int observerCount() const;

private:
    struct Entry
    {
        Token token;
        QString name;
        const QObject *object;
        bool hasContext;
        QPointer<const QObject> context;
        Observer observer;
    };

    void compact();

    std::vector<Entry> m_entries;
    Token m_nextToken = 1;
    int m_postDepth = 0;
    bool m_needsCompaction = false;
};
