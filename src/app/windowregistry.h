#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// The application's palette windows, each made once on first use from its registered factory
// and kept, in creation order, until the application ends. Closing a palette hides it. The
// palettes stay above the window they belong to, the document window the user works in.
class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    struct Scene
    {
        QString id;    // "componentLibrary", "inspector", "screens"
        QString title; // translated
        QSize defaultSize;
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
    // The toolbar's show/hide button: opens a hidden window, brings one that another window
    // covers to the front, and hides one that is in view.
    void toggle(const QString &id);
    // The windows made so far, in creation order.
    QList<QWidget *> windows() const;

    // Actions whose key combinations every palette takes (the application's menu commands),
    // given to the windows made so far and to those made later.
    void addActionsToWindows(const QList<QAction *> &actions);

    // The window the palettes are kept above; none lets them stack on their own.
    void setOwner(QWidget *owner);
    QWidget *owner() const { return m_owner; }

    // How the toggle tells whether another window covers a palette; the window manager is
    // asked unless a test says otherwise.
    void setCoverTest(std::function<bool(const QWidget *)> isCovered);

signals:
    // `window` of `id` has been made and is about to be shown for the first time; its layout
    // holds its content.
    void windowMade(QWidget *window, const QString &id);
    // A palette has been closed or hidden.
    void windowHidden(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void observeFrame(QWidget *palette, const QString &id, QWidget *content);
    QWidget *make(const QString &id);
    void keepPalettesAbove();
    static void bringForward(QWidget *palette);

    std::vector<Scene> m_scenes;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_windows;
    QList<QPointer<QAction>> m_windowActions;
    QPointer<QWidget> m_owner;
    std::function<bool(const QWidget *)> m_isCovered;
};
