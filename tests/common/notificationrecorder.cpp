/*
 * Records the posts on the default notification centre through one observer that lives as long as
 * the recorder. ComponentUpdateRecorder builds on it: it decodes each componentUpdated post into
 * the component it carries, while its inner recorder keeps the posts themselves, so entry i of
 * both lists comes from the same post.
 */
#include "common/notificationrecorder.h"

#include "model/notificationnames.h"

NotificationRecorder::NotificationRecorder(const QString &name,
                                           std::function<void(const Notification &)> onPost)
    : m_onPost(std::move(onPost))
{
    const auto record = [this](const Notification &n) {
        // The post is stored before onPost runs, so the callback already finds it in posts().
        m_posts.append(n);
        if (m_onPost)
            m_onPost(n);
    };
    // The token is what the destructor hands back to stop observing.
    m_token = NotificationCenter::defaultCenter().addObserver(name, nullptr, record);
}

NotificationRecorder::~NotificationRecorder()
{
    NotificationCenter::defaultCenter().removeObserver(m_token);
}

QList<Notification> NotificationRecorder::named(const QString &name) const
{
    QList<Notification> result;
    for (const Notification &n : m_posts)
        if (n.name == name)
            result.append(n);
    return result;
}

QStringList NotificationRecorder::names() const
{
    QStringList result;
    for (const Notification &n : m_posts)
        result << n.name;
    return result;
}

ComponentUpdateRecorder::ComponentUpdateRecorder(
    std::function<void(const QObject *sender, const PlacedComponent &component)> onPost)
    : m_posts(NotificationNames::componentUpdated,
              [this, onPost = std::move(onPost)](const Notification &n) {
                  m_components.append(
                      n.userInfo.value(NotificationKeys::component).value<PlacedComponent>());
                  if (onPost)
                      onPost(n.object, m_components.last());
              })
{}

void ComponentUpdateRecorder::clear()
{
    // Both lists are cleared together so sender(i) keeps matching components()[i].
    m_components.clear();
    m_posts.clear();
}
