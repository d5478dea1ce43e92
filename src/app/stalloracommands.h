#pragma once

#include "state/commandenablement.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

class ActiveDocumentBridge;
class DocumentStateManager;
class QAction;
class QMenuBar;
class QWidget;
struct DeploySettings;

// The application's menu commands: one set of actions for the whole process, in every document
// window's menu bar and added to the palettes and the other windows, so that each key
// combination belongs to exactly one action and works from any window. The document commands act
// on the editing state of the document window the user last worked in (the bridge's active
// manager); their enabled state follows that state and the clipboard, brought up to date once per
// turn of the event loop.
class StalloraCommands : public QObject
{
    Q_OBJECT

public:
    enum class Command
    {
        undo,
        redo,
        duplicateComponent,
        copyComponent,
        pasteComponent,
        bringForward,
        sendBackward,
        bringToFront,
        sendToBack,
        preferences,
        playerDownload,
        exampleDownload,
        liveChat,
        aiAssistant,
        faq,
        featureRequest,
        bugReport,
        about,
    };
    static constexpr int commandCount = int(Command::about) + 1;

    explicit StalloraCommands(ActiveDocumentBridge &bridge, QObject *parent = nullptr);
    ~StalloraCommands() override;

    QAction *action(Command command) const { return m_actions[std::size_t(command)]; }
    QList<QAction *> actions() const;

    // Gives `window` the commands' key combinations while it is shown (a palette, the welcome or
    // the About window); the actions appear in no menu of it.
    void addTo(QWidget *window) const;
    // Adds the Edit, View and Help menus to a document window's menu bar. `pasteboardItems` are
    // the window's own Cut, Copy, Paste and Select All, placed after Undo and Redo.
    void addMenus(QMenuBar *bar, const QList<QAction *> &pasteboardItems) const;

    // What "About Stallora..." and "Preferences…" open; unset, the items do nothing.
    void setShowAbout(std::function<void()> show) { m_showAbout = std::move(show); }
    void setShowPreferences(std::function<void()> show) { m_showPreferences = std::move(show); }

    // The enabled state last applied to the actions, and how many updates have been applied.
    CommandEnablement enablement() const { return m_enablement; }
    quint64 completedUpdates() const { return m_completedUpdates; }
    bool clipboardHoldsComponent() const { return m_clipboardHoldsComponent; }

    // Reads the clipboard now and applies the result at once (a menu is about to show).
    void refreshClipboard();
    // Reads the vendor settings now and enables the help items whose address is set.
    void refreshLinks();

    // The address a help item opens with the given settings; empty when its setting is unset or
    // would not give a safe https address.
    static QUrl linkAddress(Command command, const DeploySettings &settings);

signals:
    // The actions' enabled state has been brought up to date.
    void enablementUpdated();

private:
    void makeActions();
    void follow(const std::shared_ptr<DocumentStateManager> &manager);
    void scheduleUpdate();
    void updateEnablement();
    void undoOrRedo(bool undo) const;
    void runOnActiveManager(const std::function<void(DocumentStateManager &)> &operation) const;
    void openLink(Command command) const;

    ActiveDocumentBridge &m_bridge;
    std::array<QAction *, commandCount> m_actions{};
    std::function<void()> m_showAbout;
    std::function<void()> m_showPreferences;
    QList<QMetaObject::Connection> m_managerConnections;
    CommandEnablement m_enablement;
    bool m_clipboardHoldsComponent = false;
    bool m_updateQueued = false;
    quint64 m_completedUpdates = 0;
};
