#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// The application's palette windows, each made once on first use from its registered factory
// and kept, in creation order, until the application ends. Closing a palette hides it.
class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    struct Scene
    {
        QString id;    // "componentLibrary", "inspector", "screens"
        QString title; // translated
        QSize defaultSize;
        // Which corner of the available screen area the window starts at.
        Qt::Corner defaultCorner = Qt::TopLeftCorner;
        std::function<QWidget *()> makeContent;
        // Whether the window comes back where the user left it, at the size they gave it.
        bool remembersFrame = false;
    };

    explicit WindowRegistry(QObject *parent = nullptr);
    ~WindowRegistry() override;

    void registerScene(Scene scene);
    bool hasScene(const QString &id) const;

    // The window of `id` if it has been made, else null.
    QWidget *window(const QString &id) const;
    // The window of `id`, made from its scene if needed, shown, raised and activated.
    QWidget *open(const QString &id);
    // The windows made so far, in creation order.
    QList<QWidget *> windows() const;

    // Actions whose key combinations every palette takes (the application's menu commands),
    // given to the windows made so far and to those made later.
    void addActionsToWindows(const QList<QAction *> &actions);

private:
    void observeFrame(QWidget *palette, const QString &id, QWidget *content);

    std::vector<Scene> m_scenes;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_windows;
    QList<QPointer<QAction>> m_windowActions;
};
