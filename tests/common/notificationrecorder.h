#pragma once

#include "model/placedcomponent.h"
#include "platform/notificationcenter.h"

#include <QList>
#include <QStringList>

#include <functional>

// Records what is posted on the default notification centre while it lives: every post, or only
// those of `name`. `onPost`, when given, also sees each post as it comes (to check its sender,
// say).
class NotificationRecorder
{
public:
    explicit NotificationRecorder(const QString &name = {},
                                  std::function<void(const Notification &)> onPost = {});
    ~NotificationRecorder();
    NotificationRecorder(const NotificationRecorder &) = delete;
    NotificationRecorder &operator=(const NotificationRecorder &) = delete;

    // In the order posted.
    const QList<Notification> &posts() const { return m_posts; }
    QList<Notification> named(const QString &name) const;
    QStringList names() const;
    void clear() { m_posts.clear(); }

private:
    std::function<void(const Notification &)> m_onPost;
    QList<Notification> m_posts;
    NotificationCenter::Token m_token;
};

// The "componentUpdated" posts, read as the list of the components they carried.
class ComponentUpdateRecorder
{
public:
    explicit ComponentUpdateRecorder(
        std::function<void(const QObject *sender, const PlacedComponent &component)> onPost = {});

    // Forgets the posts so far.
    void clear();

    const QList<PlacedComponent> &components() const { return m_components; }
    // Who posted the component at `index`.
    const QObject *sender(qsizetype index) const { return m_posts.posts().at(index).object; }

    qsizetype size() const { return m_components.size(); }
    bool empty() const { return m_components.empty(); }
    bool isEmpty() const { return m_components.isEmpty(); }
    const PlacedComponent &operator[](qsizetype index) const { return m_components.at(index); }
    const PlacedComponent &at(qsizetype index) const { return m_components.at(index); }
    const PlacedComponent &last() const { return m_components.last(); }
    const PlacedComponent &back() const { return m_components.back(); }
    QList<PlacedComponent>::const_iterator begin() const { return m_components.cbegin(); }
    QList<PlacedComponent>::const_iterator end() const { return m_components.cend(); }

private:
    QList<PlacedComponent> m_components;
    NotificationRecorder m_posts;
};
