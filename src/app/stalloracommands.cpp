/*
 * Builds one application-wide QAction per Command, wires each to its operation, and keeps their
 * enabled states in step with the active document and the clipboard. The component actions work on
 * whichever manager ActiveDocumentBridge reports as active at the moment they trigger. follow()
 * moves the selection subscriptions over whenever the active manager changes. scheduleUpdate()
 * folds several change signals into one queued updateEnablement() per event-loop turn. Vendor-link
 * actions are enabled from DeploySettings in the user defaults, checked again each time the Help
 * menu opens.
 */
#include "app/stalloracommands.h"

#include "app/vendorlinks.h"
#include "deploy/deploysettings.h"
#include "platform/applogger.h"
#include "platform/l10n.h"
#include "platform/linkopener.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "state/undomanager.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QWidget>

namespace {

using Command = StalloraCommands::Command;

// One menu entry: its command, an untranslated title passed to L10n::tr, and its shortcut, where
// an empty QKeySequence means no shortcut.
struct Item
{
    Command command;
    const char *title;
    QKeySequence keys;
};

// Titles (translation keys) and key combinations, in the order of Command.
const Item &itemFor(Command command)
{
    // Looked up by the command's integer value, so the rows must stay in the enum's order; the
    // static_assert below catches a wrong count but not a reordering.
    static const Item items[] = {
        {Command::undo, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Command::redo, "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {Command::duplicateComponent, "Duplicate Component", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {Command::copyComponent, "Copy Component", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {Command::pasteComponent, "Paste Component",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {Command::bringForward, "Bring Forward", QKeySequence(Qt::CTRL | Qt::Key_BracketRight)},
        {Command::sendBackward, "Send Backward", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)},
        {Command::bringToFront, "Bring to Front",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_BracketRight)},
        {Command::sendToBack, "Send to Back",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_BracketLeft)},
        {Command::preferences, "Preferences\u2026", QKeySequence(QKeySequence::Preferences)},
        {Command::playerDownload, "Download Stallora Player freeware", {}},
        {Command::exampleDownload, "Download an example made with Stallora", {}},
        {Command::liveChat, "Live Chat Support", {}},
        {Command::aiAssistant, "AI Assistant", {}},
        {Command::faq, "Frequently Asked Questions", {}},
        {Command::featureRequest, "Feature Request", {}},
        {Command::bugReport, "Bug Report", {}},
        {Command::about, "About Stallora...", {}},
    };
    static_assert(std::size(items) == StalloraCommands::commandCount);
    // There is no range check, so the command must be an enumerator below commandCount.
    return items[std::size_t(command)];
}

// The Help menu's vendor links, each shown disabled while its address is unset.
constexpr Command linkCommands[] = {Command::playerDownload,
                                    Command::exampleDownload,
                                    Command::liveChat,
                                    Command::aiAssistant,
                                    Command::faq,
                                    Command::featureRequest,
                                    Command::bugReport};

// Maps the four stacking commands. Any other command, bringForward included, yields bringForward,
// so callers should pass only stacking commands.
DocumentStateManager::ZOrderAction zOrderAction(Command command)
{
    using Z = DocumentStateManager::ZOrderAction;
    switch (command) {
    case Command::sendBackward:
        return Z::sendBackward;
    case Command::bringToFront:
        return Z::bringToFront;
    case Command::sendToBack:
        return Z::sendToBack;
    default:
        return Z::bringForward;
    }
}

} // namespace

// makeActions must run before follow and updateEnablement, because both call setEnabled on the
// actions it creates.
StalloraCommands::StalloraCommands(ActiveDocumentBridge &bridge, QObject *parent)
    : QObject(parent), m_bridge(bridge)
{
    makeActions();
    connect(&m_bridge, &ActiveDocumentBridge::activeManagerChanged, this,
            [this] { follow(m_bridge.activeManager()); });
    // Subscribes to the manager that is already active, since the signal only reports later
    // changes.
    follow(m_bridge.activeManager());
    // The clipboard is read when it changes rather than when a key is pressed: a read can block
    // while another application answers.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            // The clipboard result is cached here, so updateEnablement never reads the clipboard
            // itself.
            m_clipboardHoldsComponent = DocumentStateManager::canPasteComponent();
            scheduleUpdate();
        });
    // Initial read, because dataChanged only fires on later clipboard changes.
    m_clipboardHoldsComponent = DocumentStateManager::canPasteComponent();
    updateEnablement();
    // Vendor links get their enabled state once here; after that the Help menu refreshes them as
    // it opens.
    refreshLinks();
}

StalloraCommands::~StalloraCommands() = default;

void StalloraCommands::makeActions()
{
    // Commands are taken to be contiguous from 0 to commandCount - 1.
    for (int i = 0; i < commandCount; ++i) {
        const Command command = Command(i);
        const Item &item = itemFor(command);
        auto *action = new QAction(L10n::tr(item.title), this);
        action->setShortcut(item.keys);
        // One action serves every window: its keys work in whichever window is active.
        action->setShortcutContext(Qt::ApplicationShortcut);
        // m_actions uses the same index as the items table, which is what action(command) relies
        // on.
        m_actions[std::size_t(i)] = action;
    }
    // Qt uses these menu roles to move the two actions into the platform's application menu where
    // one exists.
    action(Command::about)->setMenuRole(QAction::AboutRole);
    action(Command::preferences)->setMenuRole(QAction::PreferencesRole);

    // undoOrRedo(true) undoes and undoOrRedo(false) redoes.
    connect(action(Command::undo), &QAction::triggered, this, [this] { undoOrRedo(true); });
    connect(action(Command::redo), &QAction::triggered, this, [this] { undoOrRedo(false); });
    connect(action(Command::duplicateComponent), &QAction::triggered, this, [this] {
        runOnActiveManager([](DocumentStateManager &m) { m.duplicateSelectedComponent(); });
    });
    connect(action(Command::copyComponent), &QAction::triggered, this, [this] {
        runOnActiveManager([](DocumentStateManager &m) { m.copySelectedComponent(); });
    });
    connect(action(Command::pasteComponent), &QAction::triggered, this,
            [this] { runOnActiveManager([](DocumentStateManager &m) { m.pasteComponent(); }); });
    // Each lambda captures its own command, so one handler body serves all four stacking actions.
    for (Command command :
         {Command::bringForward, Command::sendBackward, Command::bringToFront, Command::sendToBack})
        connect(action(command), &QAction::triggered, this, [this, command] {
            const auto z = zOrderAction(command);
            // Logs the enum key's name, which QMetaEnum::fromType can only give if ZOrderAction is
            // registered with the meta-object system.
            qCDebug(AppLogger::shared().debugLog()).noquote()
                << "Move selected component z-order:"
                << QMetaEnum::fromType<DocumentStateManager::ZOrderAction>().valueToKey(int(z));
            runOnActiveManager([z](DocumentStateManager &m) { m.applyZOrder(z); });
        });
    // With no callback set, Preferences does nothing; About behaves the same way below.
    connect(action(Command::preferences), &QAction::triggered, this, [this] {
        if (m_showPreferences)
            m_showPreferences();
    });
    for (Command command : linkCommands)
        connect(action(command), &QAction::triggered, this, [this, command] { openLink(command); });
    connect(action(Command::about), &QAction::triggered, this, [this] {
        if (m_showAbout)
            m_showAbout();
    });
}

QList<QAction *> StalloraCommands::actions() const
{
    // Returns a copy in Command order.
    return {m_actions.cbegin(), m_actions.cend()};
}

void StalloraCommands::addTo(QWidget *window) const
{
    // The actions stay owned by this object; the window only lists them, so their shortcuts work
    // while it is active.
    window->addActions(actions());
}

void StalloraCommands::addMenus(QMenuBar *bar, const QList<QAction *> &pasteboardItems) const
{
    // The caller's pasteboardItems sit between undo/redo and the component commands.
    QMenu *edit = bar->addMenu(L10n::tr("&Edit"));
    edit->addActions({action(Command::undo), action(Command::redo)});
    edit->addSeparator();
    edit->addActions(pasteboardItems);
    edit->addSeparator();
    edit->addActions({action(Command::duplicateComponent), action(Command::copyComponent),
                      action(Command::pasteComponent)});
    edit->addSeparator();
    edit->addAction(action(Command::preferences));
    // What is on the clipboard is read again whenever the menu opens.
    connect(edit, &QMenu::aboutToShow, this, &StalloraCommands::refreshClipboard);

    QMenu *view = bar->addMenu(L10n::tr("&View"));
    view->addActions({action(Command::bringForward), action(Command::sendBackward),
                      action(Command::bringToFront), action(Command::sendToBack)});

    QMenu *help = bar->addMenu(L10n::tr("&Help"));
    help->addAction(action(Command::playerDownload));
    help->addSeparator();
    help->addAction(action(Command::exampleDownload));
    help->addSeparator();
    help->addActions({action(Command::liveChat), action(Command::aiAssistant), action(Command::faq),
                      action(Command::featureRequest), action(Command::bugReport)});
    help->addSeparator();
    help->addAction(action(Command::about));
    // The vendor settings are read again whenever the menu opens.
    connect(help, &QMenu::aboutToShow, this, &StalloraCommands::refreshLinks);
}

void StalloraCommands::refreshClipboard()
{
    m_clipboardHoldsComponent = DocumentStateManager::canPasteComponent();
    // Updates at once instead of scheduling, so the menu already shows the fresh state when it
    // opens.
    updateEnablement();
}

void StalloraCommands::refreshLinks()
{
    // Settings are read on every call, so a changed address shows the next time the Help menu
    // opens.
    const DeploySettings settings = DeploySettings::fromUserDefaults();
    for (Command command : linkCommands)
        action(command)->setEnabled(!linkAddress(command, settings).isEmpty());
}

// A command that is not a vendor link gets an empty URL, which refreshLinks treats as disabled and
// openLink ignores.
QUrl StalloraCommands::linkAddress(Command command, const DeploySettings &settings)
{
    switch (command) {
    case Command::playerDownload:
        return VendorLinks::playerDownload(settings);
    case Command::exampleDownload:
        return VendorLinks::exampleDownload(settings);
    case Command::liveChat:
        return VendorLinks::liveChatPage(settings);
    case Command::aiAssistant:
        return VendorLinks::aiAssistantPage(settings);
    case Command::faq:
        return VendorLinks::faqPage(settings);
    case Command::featureRequest:
        return VendorLinks::featureRequestPage(settings);
    case Command::bugReport:
        return VendorLinks::bugReportPage(settings);
    default:
        return {};
    }
}

void StalloraCommands::follow(const std::shared_ptr<DocumentStateManager> &manager)
{
    // Drops the subscriptions to the previous manager first, so a manager that is no longer active
    // cannot schedule updates.
    for (const QMetaObject::Connection &connection : std::as_const(m_managerConnections))
        disconnect(connection);
    m_managerConnections.clear();
    // A null manager (no active document) leaves no subscriptions, but an update is still
    // scheduled so the states are worked out for having no document.
    if (manager) {
        // Only what the enabled states read: the selection (the stacking order is read from the
        // selected screen's copy, which changes with every edit of the document).
        const auto changed = [this] { scheduleUpdate(); };
        m_managerConnections = {
            connect(manager.get(), &DocumentStateManager::selectedComponentChanged, this, changed),
            connect(manager.get(), &DocumentStateManager::selectedScreenChanged, this, changed),
        };
    }
    scheduleUpdate();
}

void StalloraCommands::scheduleUpdate()
{
    // A set flag means an update is already queued. For example, a selection change and a
    // clipboard change in the same turn lead to a single updateEnablement.
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QMetaObject::invokeMethod(this, &StalloraCommands::updateEnablement, Qt::QueuedConnection);
}

void StalloraCommands::updateEnablement()
{
    // The flag is cleared first, so a change signalled during this update queues another one.
    m_updateQueued = false;
    const std::shared_ptr<DocumentStateManager> manager = m_bridge.activeManager();
    // commandEnablement decides from the manager, which may be null, and from the cached clipboard
    // flag. Undo, redo, preferences and the links are not set here.
    m_enablement = commandEnablement(manager.get(), m_clipboardHoldsComponent);
    action(Command::duplicateComponent)->setEnabled(m_enablement.duplicateComponent);
    action(Command::copyComponent)->setEnabled(m_enablement.copyComponent);
    action(Command::pasteComponent)->setEnabled(m_enablement.pasteComponent);
    action(Command::bringForward)->setEnabled(m_enablement.bringForward);
    action(Command::sendBackward)->setEnabled(m_enablement.sendBackward);
    action(Command::bringToFront)->setEnabled(m_enablement.bringToFront);
    action(Command::sendToBack)->setEnabled(m_enablement.sendToBack);
    // The counter and the signal let observers tell that a queued update has actually run.
    ++m_completedUpdates;
    emit enablementUpdated();
}

void StalloraCommands::undoOrRedo(bool undo) const
{
    const std::shared_ptr<DocumentStateManager> manager = m_bridge.activeManager();
    // Does nothing while no document is active, or while its undo wrapper or the UndoManager
    // inside it is missing.
    if (!manager || !manager->undoManager())
        return;
    const std::shared_ptr<UndoManager> undoManager = manager->undoManager()->undoManager();
    if (!undoManager)
        return;
    if (undo)
        undoManager->undo();
    else
        undoManager->redo();
}

void StalloraCommands::runOnActiveManager(
    const std::function<void(DocumentStateManager &)> &operation) const
{
    // The manager is looked up when the command triggers and is held by the shared_ptr while the
    // operation runs; with no active manager the command does nothing.
    if (const std::shared_ptr<DocumentStateManager> manager = m_bridge.activeManager())
        operation(*manager);
}

void StalloraCommands::openLink(Command command) const
{
    // Checks the address again when clicked, so an address cleared since the menu opened makes the
    // click do nothing.
    const QUrl url = linkAddress(command, DeploySettings::fromUserDefaults());
    if (url.isEmpty())
        return;
    LinkOpener::open(url);
}
