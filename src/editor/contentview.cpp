/*
 * Implements the editor view: a stacked layout switches between the canvas and a fixed no-screen
 * frame, with a toolbar, a Delete action and window-modal sheets around them. The bound document
 * (DocumentBinding) and the DocumentStateManager are kept in step both ways. Binding observers
 * push outside writes into the manager, while the binding reads the manager's current document as
 * its owner. The selection is held twice, in m_selectedComponent and in the manager, and
 * selectComponent writes both. Notifications from the NotificationCenter are filtered to this
 * window's manager and mostly applied on zero-delay timers. handleAppear loads the document and
 * activates the manager on the first Show; handleDisappear stops following and clears it, and the
 * destructor calls it before removing observers.
 */
#include "editor/contentview.h"

#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "components/viewzoom.h"
#include "editor/advancedcanvasview.h"
#include "editor/canvasgeometry.h"
#include "editor/componentcreation.h"
#include "editor/editorcanvasbridge.h"
#include "editor/editortoolbar.h"
#include "editor/editorwindowfit.h"
#include "model/notificationnames.h"
#include "model/numbertext.h"
#include "platform/l10n.h"
#include "platform/notificationcenter.h"
#include "platform/userdefaults.h"
#include "state/activedocumentbridge.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Fixed size of the no-screen page frame, in pixels; the scroll area around it lets a smaller
// window reach all of it.
constexpr QSize noScreenFrame(800, 600);
// Pen width of the frame's border; paintEvent insets the border by half of it so the whole stroke
// lies inside the widget.
constexpr double frameBorderWidth = 2;

// The frame of the editor while no screen is selected: white, with the blue border of the page
// lying inside its edge.
class NoScreenFrame : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(PlatformStyle::blue, frameBorderWidth, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so a 2 px pen drawn on the widget's edge would lose 1 px
        // outside; insetting by half the width (1 px) keeps the full 2 px stroke inside the 800 by
        // 600 rect.
        const double inset = frameBorderWidth / 2;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

// Palette identifiers handed to the services' openPalette and togglePalette callbacks.
const QString screensPalette = QStringLiteral("screens");
const QString componentLibraryPalette = QStringLiteral("componentLibrary");
const QString inspectorPalette = QStringLiteral("inspector");

QString projectTitle(const KioskProject &project)
{
    // An empty project name shows as the localised "Untitled" wherever a title is built from it.
    return project.metadata.name.isEmpty() ? L10n::tr("Untitled") : project.metadata.name;
}

// Wraps an optional-like value in a QVariant, or gives an invalid QVariant when it is empty, so a
// notification's user info can tell "none" from a value.
QVariant optionalValue(const auto &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Every screen at the project's default resolution.
StalloraDocument withDefaultResolution(StalloraDocument document)
{
    for (KioskScreen &screen : document.project.screens)
        screen.resolution = document.project.settings.defaultResolution;
    return document;
}

// Typing in any text input must not delete components.
bool textInputHasFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    // QAbstractSpinBox covers every spin box, whose Backspace and Delete keys edit the number's
    // text.
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) ||
        qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus))
        return true;
    // A combo box that is not editable takes no typing, so Delete there still deletes the selected
    // component.
    const auto *combo = qobject_cast<QComboBox *>(focus);
    return combo && combo->isEditable();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The editor's private state and its machinery

struct ContentView::Private
{
    // Back pointer to the owning view; the constructor sets it before anything can call through
    // Private.
    ContentView *q;
    QStackedLayout *stack = nullptr;
    QWidget *noScreenView = nullptr;
    QScrollArea *noScreenArea = nullptr;
    QAction *deleteShortcut = nullptr;
    EditorToolBar *toolBar = nullptr;
    // A QPointer, so a sheet that deleted itself on close reads as null here rather than dangling.
    QPointer<QDialog> openSheet;
    // Token returned by m_binding.addObserver; the destructor needs it to remove the observer.
    int bindingObserver = 0;
    // Notification center tokens, each one removed in the destructor.
    QList<NotificationCenter::Token> subscriptions;
    // Together with disappeared, makes handleAppear and handleDisappear each run at most once, and
    // a disappear count only after an appear.
    bool appeared = false;
    bool disappeared = false;
    EditorCanvasBridge *bridge = nullptr;

    // The project's metadata and settings as the window last showed them.
    ProjectMetadata shownMetadata;
    ProjectSettings shownSettings;

    // Reads the binding at call time, so a delayed callback sees the project as it is then, not as
    // it was when queued.
    KioskProject bound() const { return q->m_binding.project(); }

    void buildToolBar();
    void observeBinding(const StalloraDocument &previous, const StalloraDocument &current);
    // Shows what changed of the project's metadata and settings since last shown; true when the
    // default resolution changed.
    bool showProject(const KioskProject &now);
    void subscribe();
    void refreshToolBar();

    void postInspectorSelectionChanged();
    void dropSelectionOffScreen();
    void refreshFromManager();
    void applyUpdatedComponent(const PlacedComponent &component);
    void updateAutosaveDelay(bool autoSave);
    void updateWindowSizeLimits();
    void fitWindowToPage();
    void applyZoom(double zoom);
    void applyWindowTitle(const QString &title);
    void retitleAfterProjectNameChange();

    void handleComponentSelected(const PlacedComponent &component);
    void handleTextAreaDoubleClick(const PlacedComponent &component);

    void showSheet(QDialog *sheet);
    void showScreensPalette();
    void togglePalette(const QString &id);
    void handleDeleteKey();
};

ContentView::ContentView(DocumentBinding &binding, EditorServices &services, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>()), m_binding(binding), m_services(services),
      m_manager(std::make_shared<DocumentStateManager>())
{
    // Set first, since every later step can call back through Private.
    d->q = this;

    d->stack = new QStackedLayout(this);
    m_canvas = new AdvancedCanvasView(this);
    m_canvas->setAccessibleName(L10n::tr("Canvas"));
    // The bridge reaches the view only through these callbacks, so the view's selection and
    // in-place edit state stay the ones the canvas works from.
    d->bridge = new EditorCanvasBridge(
        m_canvas, m_manager, m_binding,
        {
            .selectedComponent = [this] { return m_selectedComponent; },
            .selectComponent =
                [this](const std::optional<PlacedComponent> &c) { selectComponent(c); },
            .followStateSelection =
                [this] {
                    // The same component as it now stands is taken up with the edit's
                    // announcement, as any other change of it.
                    const auto &kept = m_manager->selectedComponent();
                    // When the ids match, nothing happens here; only a different component
                    // selected by the manager, or one it selected while the view had none, is
                    // pulled in through refreshFromManager.
                    if (kept && (!m_selectedComponent || m_selectedComponent->id != kept->id))
                        d->refreshFromManager();
                },
            .editingComponentId = [this] { return m_editingComponentId; },
            .setEditingComponentId =
                [this](const std::optional<QUuid> &id) {
                    m_editingComponentId = id;
                    d->refreshToolBar();
                },
            .componentClicked = [this](const PlacedComponent &c) { d->handleComponentSelected(c); },
            .addComponent = [this](ComponentType type, Point p) { addComponent(type, p); },
            .editTextArea = [this](const PlacedComponent &c) { d->handleTextAreaDoubleClick(c); },
            .showScreen =
                [this](bool shown) {
                    // The stack holds two pages, the canvas and the no-screen area, and the bridge
                    // decides which one shows.
                    d->stack->setCurrentWidget(shown ? static_cast<QWidget *>(m_canvas)
                                                     : d->noScreenArea);
                },
        },
        this);
    connect(d->bridge, &EditorCanvasBridge::refreshed, this, &ContentView::canvasRefreshed);
    // Filtering both the canvas and its viewport lets eventFilter apply a held-back refresh before
    // any input reaches either of them.
    m_canvas->installEventFilter(this);
    m_canvas->viewport()->installEventFilter(this);
    d->stack->addWidget(m_canvas);

    // Shown while no screen can be shown: the page frame of a screen-less editor, centred,
    // reachable by scrolling when the window is smaller.
    auto *noScreenArea = new QScrollArea(this);
    noScreenArea->setObjectName(QStringLiteral("noScreenArea"));
    noScreenArea->setFrameShape(QFrame::NoFrame);
    noScreenArea->setAlignment(Qt::AlignCenter);
    // Not resizable, so the frame keeps its fixed size and the area scrolls when the window is
    // smaller instead of squeezing the frame.
    noScreenArea->setWidgetResizable(false);
    d->noScreenView = new NoScreenFrame;
    d->noScreenView->setObjectName(QStringLiteral("noScreenFrame"));
    d->noScreenView->setFixedSize(noScreenFrame);
    auto *column = new QVBoxLayout(d->noScreenView);
    column->addStretch();
    auto *symbol = new QLabel(d->noScreenView);
    symbol->setPixmap(
        symbolIcon(QStringLiteral("rectangle.on.rectangle"), PlatformStyle::secondary(), 48)
            .pixmap(48, 48));
    symbol->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(L10n::tr("No Screen Selected"), d->noScreenView);
    title->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title2));
    auto *caption = new QLabel(
        L10n::tr("Select a screen from the screens panel to start designing"), d->noScreenView);
    caption->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::caption));
    caption->setWordWrap(true);
    for (QLabel *text : {title, caption}) {
        // Plain text, so the localised strings are never read as rich text.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignCenter);
        QPalette secondary = text->palette();
        secondary.setColor(QPalette::WindowText, PlatformStyle::secondary());
        text->setPalette(secondary);
    }
    auto *create = new QPushButton(L10n::tr("Create New Screen"), d->noScreenView);
    create->setDefault(true);
    ProminentButton::apply(create);
    connect(create, &QPushButton::clicked, this, [this] { m_manager->addScreen(); });
    for (QLabel *label : {symbol, title, caption})
        column->addWidget(label);
    column->addSpacing(8);
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addStretch();
    noScreenArea->setWidget(d->noScreenView);
    d->noScreenArea = noScreenArea;
    d->stack->addWidget(noScreenArea);

    // The toolbar and the Delete action below are both created before the first refreshToolBar,
    // which dereferences them.
    d->buildToolBar();

    // The Delete key deletes the selected component of this window only; see handleDeleteKey.
    d->deleteShortcut = new QAction(this);
    d->deleteShortcut->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // A window shortcut fires anywhere in this window, not only when the view has focus;
    // handleDeleteKey then filters out text inputs and in-place edits.
    d->deleteShortcut->setShortcutContext(Qt::WindowShortcut);
    // Starts disabled; refreshToolBar enables it only while a component is selected.
    d->deleteShortcut->setEnabled(false);
    connect(d->deleteShortcut, &QAction::triggered, this, [this] { d->handleDeleteKey(); });
    addAction(d->deleteShortcut);

    d->bindingObserver = m_binding.addObserver(
        [this](const StalloraDocument &previous, const StalloraDocument &current) {
            d->observeBinding(previous, current);
        });
    // Observation of the selected screen: the inspector hears of it 50 ms later.
    connect(m_manager.get(), &DocumentStateManager::selectedScreenChanged, this, [this] {
        // The off-screen selection is dropped first, so the refresh, the toolbar and the delayed
        // inspector post all see a selection that belongs to the new screen.
        d->dropSelectionOffScreen();
        QTimer::singleShot(50, this, [this] { d->postInspectorSelectionChanged(); });
        d->bridge->refresh();
        d->refreshToolBar();
        // The window's size limits follow the newly selected screen.
        d->updateWindowSizeLimits();
    });
    // The binding (what is saved, and what marks the window edited) follows the editing state,
    // which owns the document, reading it where the editing state keeps it.
    d->shownMetadata = m_binding.project().metadata;
    d->shownSettings = m_binding.project().settings;
    // From here the binding reads its document through the manager; the lambda gives null while
    // the manager holds none.
    m_binding.followOwner([manager = m_manager.get()]() -> const StalloraDocument * {
        const auto &document = manager->currentDocument();
        // The pointer goes into the manager's own stored document; stopFollowing in
        // handleDisappear and in the destructor ends this reading.
        return document ? &*document : nullptr;
    });
    connect(m_manager.get(), &DocumentStateManager::currentDocumentChanged, this, [this] {
        if (const auto &document = m_manager->currentDocument()) {
            d->showProject(document->project);
            // Each new document reattaches the window's undo manager to the manager's undo
            // handling.
            m_manager->undoManager()->setUndoManager(m_windowUndoManager);
            // Tells the binding that its owner's document changed, so it reads it again through
            // the lambda above.
            m_binding.ownerChanged();
        }
        d->bridge->refresh();
    });
    d->subscribe();
    d->bridge->refresh();
    d->refreshToolBar();
}

ContentView::~ContentView()
{
    // handleDisappear is guarded, so after an earlier disappear it does nothing; otherwise it
    // stops following and clears the manager before the observers are removed.
    handleDisappear();
    m_binding.stopFollowing();
    m_binding.removeObserver(d->bindingObserver);
    // std::as_const keeps the loop from detaching the list's shared data.
    for (const auto token : std::as_const(d->subscriptions))
        NotificationCenter::defaultCenter().removeObserver(token);
}

void ContentView::setWindowUndoManager(std::shared_ptr<UndoManager> undoManager)
{
    m_windowUndoManager = std::move(undoManager);
}

bool ContentView::event(QEvent *event)
{
    // Only the first Show triggers handleAppear; later shows, after hiding, pass straight through.
    if (event->type() == QEvent::Show && !d->appeared)
        handleAppear();
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------------------------
// Appearing and disappearing

void ContentView::handleAppear()
{
    if (d->appeared)
        return;
    d->appeared = true;
    d->updateAutosaveDelay(m_binding.project().settings.autoSave);
    m_manager->loadDocument(m_binding.value());
    d->fitWindowToPage();
    ActiveDocumentBridge::shared().setActive(m_manager);
    m_manager->undoManager()->setUndoManager(m_windowUndoManager);
    // The window becoming active makes its editing state the one the palettes follow.
    window()->installEventFilter(this);
    // A document that was not loaded from disk is treated as new: the setup sheet opens on the
    // next event-loop turn, once the window is up.
    if (!m_binding.value().isLoadedFromDisk && m_services.projectSetupSheet)
        QTimer::singleShot(0, this,
                           [this] { d->showSheet(m_services.projectSetupSheet(this, m_manager)); });
    // Size limits are set again right after the window is laid out and once more 100 ms later.
    QTimer::singleShot(0, this, [this] { d->updateWindowSizeLimits(); });
    QTimer::singleShot(100, this, [this] { d->updateWindowSizeLimits(); });
    // After half a second, the window undo manager is reattached if the manager's undo handling
    // still has none.
    QTimer::singleShot(500, this, [this] {
        if (!m_manager->undoManager()->undoManager())
            m_manager->undoManager()->setUndoManager(m_windowUndoManager);
    });
    d->applyWindowTitle(projectTitle(m_binding.project()));
}

void ContentView::handleDisappear()
{
    // A disappear needs an earlier appear, and it happens once.
    if (!d->appeared || d->disappeared)
        return;
    d->disappeared = true;
    // The binding keeps the document as it stands: it is what the window saves from now on.
    m_binding.stopFollowing();
    m_manager->clearDocument();
    // clearIfActive leaves the shared bridge alone when another window's manager is the active
    // one.
    ActiveDocumentBridge::shared().clearIfActive(m_manager.get());
}

bool ContentView::eventFilter(QObject *watched, QEvent *event)
{
    // Any input, drag or shortcut on the canvas first applies a refresh the bridge may still hold
    // back, so the event meets the canvas as the document now stands.
    if (watched == m_canvas || watched == m_canvas->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        // Shortcuts are matched against the field an ended edit still shows until the refresh.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            d->bridge->applyRefresh();
            break;
        default:
            break;
        }
    }
    // Ignored after disappearing, so a closed editor cannot become the active document again.
    if (watched == window() && event->type() == QEvent::WindowActivate && !d->disappeared)
        ActiveDocumentBridge::shared().setActive(m_manager);
    // Returns the base result, so this filter never consumes an event.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Keeping the bound document and the editing state in step

void ContentView::Private::observeBinding(const StalloraDocument &previous,
                                          const StalloraDocument &current)
{
    Q_UNUSED(previous);
    auto &manager = *q->m_manager;
    // Every write into the binding reattaches the window's undo manager, as a new document does.
    manager.undoManager()->setUndoManager(q->m_windowUndoManager);
    std::optional<StalloraDocument> taken;
    // When the default resolution changed, every screen of the incoming document is reset to it
    // before the manager takes it.
    if (showProject(current.project))
        taken = withDefaultResolution(current);
    // What the editing state wrote comes back here as it follows; anything else was written
    // around it (the document's own handling), and the editing state takes it once.
    const auto &owned = manager.currentDocument();
    // If the resized document differs from current, the manager takes the resized one; otherwise
    // it takes current only when it holds no document or a different one. Example: a document the
    // manager wrote itself returns equal to owned and is not written back, so no loop forms.
    if (taken && !(*taken == current))
        manager.updateDocument(*taken);
    else if (!owned || !(*owned == current))
        manager.updateDocument(current);
}

bool ContentView::Private::showProject(const KioskProject &now)
{
    // Title changes are applied on a zero-delay timer, after the change being observed has
    // finished.
    if (!(shownMetadata == now.metadata)) {
        const QString title = projectTitle(now);
        QTimer::singleShot(0, q, [this, title] { applyWindowTitle(title); });
    }
    if (shownSettings.autoSave != now.settings.autoSave)
        updateAutosaveDelay(now.settings.autoSave);
    const bool resized = !(shownSettings.defaultResolution == now.settings.defaultResolution);
    if (resized)
        QTimer::singleShot(0, q, [this] { updateWindowSizeLimits(); });
    // Recorded after the comparisons, so the next call compares against what was shown this time.
    shownMetadata = now.metadata;
    shownSettings = now.settings;
    return resized;
}

void ContentView::Private::subscribe()
{
    auto &center = NotificationCenter::defaultCenter();
    DocumentStateManager *own = q->m_manager.get();
    // Another window's editing state is not this window's business.
    const auto accepted = [own](const QObject *object) {
        const auto *manager = qobject_cast<const DocumentStateManager *>(object);
        return !manager || manager == own;
    };
    subscriptions << center.addObserver(
        NotificationNames::componentUpdated, nullptr,
        [this, own](const Notification &n) {
            // Only the editing state of the component's own document is its sender.
            if (n.object != own)
                return;
            const QVariant value = n.userInfo.value(NotificationKeys::component);
            // A value of any other type is ignored rather than converted.
            if (value.metaType() != QMetaType::fromType<PlacedComponent>())
                return;
            const PlacedComponent component = value.value<PlacedComponent>();
            // The component is copied into the timer, so the update applies after the notification
            // has returned.
            QTimer::singleShot(0, q, [this, component] { applyUpdatedComponent(component); });
        },
        q);
    subscriptions << center.addObserver(
        NotificationNames::documentUpdated, nullptr,
        [this, accepted](const Notification &n) {
            if (accepted(n.object))
                QTimer::singleShot(0, q, [this] { refreshFromManager(); });
        },
        q);
    subscriptions << center.addObserver(
        NotificationNames::projectNameChanged, nullptr,
        [this, accepted](const Notification &n) {
            if (accepted(n.object))
                QTimer::singleShot(0, q, [this] { retitleAfterProjectNameChange(); });
        },
        q);
    subscriptions << center.addObserver(
        NotificationNames::documentCleared, nullptr,
        [this, own](const Notification &n) {
            // A null sender clears the selection in every window; a manager sender clears it only
            // in its own.
            if (!n.object || n.object == own)
                q->selectComponent(std::nullopt);
        },
        q);
}

void ContentView::Private::refreshFromManager()
{
    auto &manager = *q->m_manager;
    // Without a document there is nothing to select from.
    if (!manager.currentDocument())
        return;
    // The editing state's selection leads: an edit may select what it made (a duplicate).
    const auto target = manager.selectedComponent() ? std::optional(manager.selectedComponent()->id)
                        : q->m_selectedComponent    ? std::optional(q->m_selectedComponent->id)
                                                    : std::nullopt;
    // Example: the manager selects B while the view shows A, so B is looked for; with nothing in
    // the manager and A in the view, A is looked for again.
    const auto selectedScreen = manager.selectedScreen();
    if (target && selectedScreen) {
        // The component is fetched anew from its screen, so the selection carries its current
        // fields; if it is gone, the manager's selection, which may be none, is taken instead.
        if (const auto stored = bridge->storedComponent(selectedScreen->id, *target)) {
            q->selectComponent(stored);
            return;
        }
    }
    q->selectComponent(manager.selectedComponent());
}

void ContentView::Private::applyUpdatedComponent(const PlacedComponent &component)
{
    auto &manager = *q->m_manager;
    // An update with no selected screen is dropped.
    if (!manager.selectedScreen())
        return;
    const QUuid screenId = manager.selectedScreen()->id;
    // The inspector selected the component when it wrote it and announces each write twice, the
    // second time 50 ms later: a component the user deselected in between stays deselected.
    manager.editComponent(
        screenId, component.id, [&](PlacedComponent &stored) { stored = component; },
        DocumentStateManager::Selection::screen);
    bridge->followSelection(component.id);
}

void ContentView::Private::updateAutosaveDelay(bool autoSave)
{
    // With no setter service there is nothing to update.
    if (!q->m_services.setAutosaveDelay)
        return;
    double delay = 0;
    if (autoSave) {
        const double stored =
            UserDefaults::standard().number(QStringLiteral("autoSaveInterval"), 0);
        // A stored 0, which is also the default passed here, means 300. Example: stored 2 gives 5,
        // stored 600 gives 600, and autosave off gives 0.
        const double interval = stored == 0 ? 300 : stored;
        // A stored value that is no number must not make the delay one.
        delay = std::isnan(interval) ? 5 : std::max(interval, 5.0);
    }
    q->m_services.setAutosaveDelay(delay);
}

void ContentView::Private::postInspectorSelectionChanged()
{
    // Sends the manager's selected screen but the view's own selected component; an empty one goes
    // out as an invalid QVariant.
    NotificationCenter::defaultCenter().post(
        NotificationNames::inspectorSelectionChanged, q->m_manager.get(),
        {{NotificationKeys::selectedScreen, optionalValue(q->m_manager->selectedScreen())},
         {NotificationKeys::selectedComponent, optionalValue(q->m_selectedComponent)}});
}

// A component that is not on the selected screen (another screen was chosen, or it went) is
// selected nowhere: the editor, its editing state and through it the menu commands and the
// inspector all act on what the canvas shows selected. Nor is it edited in place.
void ContentView::Private::dropSelectionOffScreen()
{
    auto &manager = *q->m_manager;
    const auto &screen = manager.selectedScreen();
    const auto offScreen = [&](const std::optional<PlacedComponent> &component) {
        // With no selected screen, any component that is present counts as off screen.
        return component && (!screen || screen->indexOfComponent(component->id) < 0);
    };
    const auto kept = manager.selectedComponent();
    const bool keptOff = offScreen(kept);
    // Both are mostly the same component: a crowded screen is walked for it once.
    const bool shownOff = q->m_selectedComponent && kept && q->m_selectedComponent->id == kept->id
                              ? keptOff
                              : offScreen(q->m_selectedComponent);
    if (shownOff || keptOff)
        q->selectComponent(keptOff ? std::nullopt : kept);
    // Its field went with the screen: Delete and Undo must not stay held back for it.
    auto &editing = q->m_editingComponentId;
    if (editing && (!screen || screen->indexOfComponent(*editing) < 0)) {
        editing.reset();
        bridge->refresh();
        refreshToolBar();
    }
}

void ContentView::selectComponent(const std::optional<PlacedComponent> &component)
{
    // Selecting again what is selected (as each announcement's follow-up does) asks for nothing.
    const bool unchanged =
        m_selectedComponent == component && m_manager->selectedComponent() == component;
    m_selectedComponent = component;
    m_manager->setSelectedComponent(m_selectedComponent);
    if (unchanged)
        return;
    d->bridge->refresh();
    d->refreshToolBar();
}

// ---------------------------------------------------------------------------------------------
// The canvas

void ContentView::Private::handleComponentSelected(const PlacedComponent &component)
{
    q->selectComponent(component);
    // The inspector hears of the click 10 ms later, and the click makes this window's manager the
    // active one.
    QTimer::singleShot(10, q, [this] { postInspectorSelectionChanged(); });
    ActiveDocumentBridge::shared().setActive(q->m_manager);
}

void ContentView::Private::handleTextAreaDoubleClick(const PlacedComponent &component)
{
    if (!q->m_services.textAreaEditorSheet)
        return;
    // The sheet's save callback sends the edited component back through the bridge.
    showSheet(q->m_services.textAreaEditorSheet(
        q, component, [this](const PlacedComponent &saved) { bridge->saveTextAreaEdit(saved); }));
}

// ---------------------------------------------------------------------------------------------
// Creating components

void ContentView::addComponent(ComponentType type, Point position)
{
    const auto selectedScreen = m_manager->selectedScreen();
    // Nothing is created without a selected screen or with a non-finite drop point.
    if (!selectedScreen || !CanvasGeometry::isFinite(position))
        return;
    const PlacedComponent component = ComponentCreation::make(type, position);
    const auto document = m_manager->currentDocument();
    // The selected screen must still belong to the current document; otherwise the drop is
    // ignored.
    if (!document || document->project.indexOfScreen(selectedScreen->id) < 0)
        return;
    m_manager->addComponent(selectedScreen->id, component);
    // The new component becomes the selection of both the view and the manager, and the inspector
    // hears of it 10 ms later.
    selectComponent(component);
    QTimer::singleShot(10, this, [this] { d->postInspectorSelectionChanged(); });
}

// ---------------------------------------------------------------------------------------------
// The toolbar

void ContentView::Private::buildToolBar()
{
    auto *bar = new EditorToolBar(
        {
            .showScreens = [this] { showScreensPalette(); },
            .toggleLibrary = [this] { togglePalette(componentLibraryPalette); },
            .openInspector =
                [this] {
                    // The inspector is told the current selection before its palette toggles.
                    postInspectorSelectionChanged();
                    togglePalette(inspectorPalette);
                },
            .deleteSelection = [this] { q->deleteSelection(); },
            .zoomOut = [this] { q->zoomOut(); },
            .zoomIn = [this] { q->zoomIn(); },
            .openSettings =
                [this] {
                    if (q->m_services.projectSettingsSheet)
                        showSheet(q->m_services.projectSettingsSheet(q, q->m_manager));
                },
            .openPreview =
                [this] {
                    if (q->m_services.openPreview)
                        q->m_services.openPreview(q->m_binding.project());
                },
            .openDeploy =
                [this] {
                    if (q->m_services.deploySheet)
                        showSheet(q->m_services.deploySheet(q, q->m_binding.project(),
                                                            q->m_manager->documentFilePath()));
                },
        },
        q);
    toolBar = bar;
    // The view keeps the bar and its delete action for use outside Private.
    q->m_toolBar = bar;
    q->m_deleteAction = bar->deleteAction();
}

void ContentView::Private::refreshToolBar()
{
    const auto &screen = q->m_manager->selectedScreen();
    const bool hasSelection = q->m_selectedComponent.has_value();
    deleteShortcut->setEnabled(hasSelection);
    // Controls whose service was left empty stay disabled instead of doing nothing.
    const EditorServices &services = q->m_services;
    toolBar->refresh({.screenName = screen ? screen->name : QStringLiteral(" "),
                      .hasSelection = hasSelection,
                      .palettes = services.openPalette && services.togglePalette,
                      .settings = bool(services.projectSettingsSheet),
                      .preview = bool(services.openPreview),
                      .deploy = bool(services.deploySheet),
                      .zoom = q->m_canvasZoom});
}

void ContentView::Private::showSheet(QDialog *sheet)
{
    if (!sheet)
        return;
    // Only one sheet is open at a time: an open one is closed before the new one takes its place.
    if (openSheet)
        openSheet->close();
    openSheet = sheet;
    sheet->setWindowModality(Qt::WindowModal);
    // Deleted on close, which turns openSheet back to null through the QPointer.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the sheet window-modal without a nested event loop.
    sheet->open();
}

void ContentView::Private::showScreensPalette()
{
    if (q->m_services.openPalette)
        q->m_services.openPalette(screensPalette);
}

void ContentView::Private::togglePalette(const QString &id)
{
    if (q->m_services.togglePalette)
        q->m_services.togglePalette(id);
}

void ContentView::deleteSelection()
{
    // The manager deletes first, then both selections are cleared and the inspector is told at
    // once rather than after a delay.
    m_manager->deleteSelectedComponent();
    selectComponent(std::nullopt);
    d->postInspectorSelectionChanged();
}

void ContentView::Private::handleDeleteKey()
{
    // Only this editor's own window, with no text being typed and no in-place edit running.
    if (!q->m_selectedComponent || q->m_editingComponentId || !q->window()->isActiveWindow() ||
        textInputHasFocus())
        return;
    // Deletion runs on the next event-loop turn and checks the selection again, because it may
    // have been cleared in between.
    QTimer::singleShot(0, q, [this] {
        if (q->m_selectedComponent)
            q->deleteSelection();
    });
}

// ---------------------------------------------------------------------------------------------
// Zoom and the window

void ContentView::zoomOut()
{
    // zoomAfterStep gives the next zoom level from the current one and a signed step.
    d->applyZoom(EditorWindowFit::zoomAfterStep(m_canvasZoom, -ViewZoom::step));
}

void ContentView::zoomIn()
{
    d->applyZoom(EditorWindowFit::zoomAfterStep(m_canvasZoom, ViewZoom::step));
}

void ContentView::Private::applyZoom(double zoom)
{
    // The stored zoom, the canvas and the toolbar's zoom display change together, and then
    // listeners hear the new value.
    q->m_canvasZoom = zoom;
    q->m_canvas->setZoom(zoom);
    refreshToolBar();
    emit q->canvasZoomChanged(zoom);
}

void ContentView::Private::updateWindowSizeLimits()
{
    // window() returns the view itself while it has no parent window, so nothing is sized then.
    if (QWidget *window = q->window(); window != q) // not in a window of its own yet
        EditorWindowFit::updateSizeLimits(window, q->m_manager->selectedScreen());
}

void ContentView::Private::fitWindowToPage()
{
    if (QWidget *window = q->window(); window != q)
        EditorWindowFit::fitToPage(window, q->m_manager->selectedScreen());
}

void ContentView::Private::applyWindowTitle(const QString &title)
{
    QWidget *window = q->window();
    if (window == q)
        return;
    // "[*]" is where the edited marker goes; a literal one in the name is doubled.
    QString escaped = title;
    // Example: the name "A[*]" becomes "A[*][*][*]", which Qt shows as "A[*]" followed by the
    // edited marker's placeholder.
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(escaped + QStringLiteral("[*]"));
}

void ContentView::Private::retitleAfterProjectNameChange()
{
    applyWindowTitle(projectTitle(bound()));
    // The title is set now and again 100 ms later, reading the binding each time, so a name that
    // reaches the binding late still shows.
    QTimer::singleShot(100, q, [this] { applyWindowTitle(projectTitle(bound())); });
}
