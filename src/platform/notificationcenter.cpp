#include "platform/notificationcenter.h"

#include <QObject>

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const QString &name,
                                                          const QObject *object, Observer observer,
                                                          const QObject *context)
{
    const Token token = m_nextToken++;
    m_entries.push_back(
        Entry{token, name, object, context != nullptr, context, std::move(observer)});
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [token](const Entry &entry) { return entry.token == token; });
    if (it == m_entries.end())
        return;
    if (m_postDepth > 0) {
        // A post is walking the list: mark the entry dead and drop it once the walk ends.
        it->observer = nullptr;
        m_needsCompaction = true;
    } else {
        m_entries.erase(it);
    }
}

void NotificationCenter::post(const QString &name, const QObject *object,
                              const QVariantMap &userInfo)
{
    const Notification notification{name, object, userInfo};

    // Walk by index up to the count at the start: observers added during the post wait for
    // the next one, and removals only blank entries until the outermost post ends.
    ++m_postDepth;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry &entry = m_entries[i];
        if (!entry.observer)
            continue;
        if (entry.hasContext && entry.context.isNull()) {
            m_entries[i].observer = nullptr;
            m_needsCompaction = true;
            continue;
        }
        if (!entry.name.isEmpty() && entry.name != name)
            continue;
        if (entry.object && entry.object != object)
            continue;
        // Copy: the observer may remove itself, and the vector may grow, while it runs.
        const Observer observer = entry.observer;
        observer(notification);
    }
    if (--m_postDepth == 0 && m_needsCompaction)
        compact();
}

int NotificationCenter::observerCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &entry) {
        return entry.observer && !(entry.hasContext && entry.context.isNull());
    }));
}

void NotificationCenter::compact()
{
    std::erase_if(m_entries, [](const Entry &entry) {
        return !entry.observer || (entry.hasContext && entry.context.isNull());
    });
    m_needsCompaction = false;
}
