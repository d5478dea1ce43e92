/*
 * Plays a kiosk project's current screen inside a graphics view that stays centred, with a zoom
 * and close bar and a dimmed alert overlay above it. layoutScreen clears the scene, adds the
 * screen's background, and hands the components, sorted by z-index, to buildItems, which makes
 * them in time slices over several event-loop turns; a layout counter stops a build left over from
 * a replaced screen. Button clicks in items are queued to handleAction, which passes them to a
 * dispatcher; the dispatcher works back through ActionTarget to change screens, visibility, focus,
 * volume, alerts, printing and the web page. An application-wide event filter turns Escape into
 * close, and scroll keys and the wheel are ignored.
 */
#include "preview/kioskpreviewview.h"

#include "components/backgroundrenderer.h"
#include "components/buildslice.h"
#include "components/componentorder.h"
#include "components/componentrenderer.h"
#include "components/livewidgethost.h"
#include "components/longestline.h"
#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "deploy/previewactiondispatcher.h"
#include "deploy/previeweffects.h"
#include "model/pathresolver.h"
#include "platform/l10n.h"
#include "platform/systemvolume.h"
#include "preview/kioskpreviewwindow.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gap between the control bar and the view's top and right edges.
constexpr int barInset = 16;
// Padding on each side of the alert card, also counted into the card's width limits in setTexts.
constexpr int cardPadding = 30;
// Upper bound on the alert card's width when it is fitted to its text.
constexpr int maximumCardWidth = 400;

// The rounded, translucent plate behind the zoom and close controls.
class ControlBarPlate : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so the 1-pixel border falls on pixel centres and is not cut off at
        // the widget's edge.
        const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(PlatformStyle::withAlpha(Qt::white, 0.2), 1));
        // Dark grey at alpha 190 of 255, so the screen shows faintly through the plate.
        painter.setBrush(QColor(58, 58, 60, 190));
        painter.drawPath(PlatformStyle::roundedRect(plate, 10));
    }
};

// The alert card: rounded, on the control background colour. Clicks on it stop here, so they
// never reach the dimmed layer that dismisses the alert.
class AlertCard : public QWidget
{
public:
    explicit AlertCard(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NoMousePropagation);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawPath(PlatformStyle::roundedRect(rect(), 12));
    }
};

// A bare symbol on the bar's plate. The style's tool button paints a light bevel under the
// pointer, which on this dark plate turns the white symbol into a white square; here no state
// draws a bevel, and a press only dims the symbol.
class PlainSymbolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (isDown())
            painter.setOpacity(0.5);
        // The icon is drawn at iconSize, centred in the 28×28 button, whatever the button's state.
        QRect symbol(QPoint(), iconSize());
        symbol.moveCenter(rect().center());
        icon().paint(&painter, symbol, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
};

QToolButton *barButton(QWidget *parent, const char *symbol, int size, SymbolWeight weight,
                       const char *name)
{
    auto *button = new PlainSymbolButton(parent);
    button->setFixedSize(28, 28);
    button->setIconSize(QSize(size, size));
    button->setIcon(symbolIcon(QString::fromLatin1(symbol), Qt::white, size, weight));
    // The literal is translated when the button is made, so the accessible name follows the
    // current language.
    button->setAccessibleName(L10n::tr(name));
    // The keyboard belongs to the kiosk being previewed.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Keys that QGraphicsView would use to scroll its scene; keyPressEvent ignores them so the screen
// never scrolls.
bool isScrollKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// One for the process, so that the tool found to work is remembered from preview to preview.
std::shared_ptr<SystemVolume> systemVolume()
{
    // A function-local static, made on the first call and shared by every later caller through the
    // returned shared_ptr.
    static const std::shared_ptr<SystemVolume> volume = std::make_shared<SystemVolume>();
    return volume;
}

} // namespace

// The view as the actions see it. Deferred work runs in timers owned by the view, so it goes
// with a closed preview.
class KioskPreviewView::ActionTarget : public PreviewActionTarget
{
public:
    explicit ActionTarget(KioskPreviewView &view) : m_view(view) {}

    const QList<KioskScreen> &screens() const override { return m_view.m_project.screens; }
    qint64 currentScreenIndex() const override { return m_view.currentScreenIndex(); }
    void setCurrentScreenIndex(qint64 index) override { m_view.setCurrentScreenIndex(index); }
    const QSet<QUuid> &hiddenComponentIds() const override { return m_view.hiddenComponentIds(); }
    void setComponentHidden(const QUuid &id, bool hidden) override
    {
        // Edits a copy and sets it back so that setHiddenComponentIds updates the visibility of
        // every built item; inserting an id that is already there or removing an absent one
        // changes nothing.
        QSet<QUuid> ids = m_view.hiddenComponentIds();
        if (hidden)
            ids.insert(id);
        else
            ids.remove(id);
        m_view.setHiddenComponentIds(ids);
    }
    const std::optional<QUuid> &focusedComponentId() const override
    {
        return m_view.focusedComponentId();
    }
    void setFocusedComponentId(const std::optional<QUuid> &id) override
    {
        m_view.setFocusedComponentId(id);
    }
    void showAlert(const QString &title, const QString &message) override
    {
        m_view.showAlert(title, message);
    }
    void defer(std::function<void()> task) override
    {
        // A preview closed in the meantime is only waiting to be deleted: it no longer alerts,
        // prints or opens anything.
        QTimer::singleShot(0, &m_view, [view = &m_view, task = std::move(task)] {
            if (view->isVisible() && !view->m_closing)
                task();
        });
    }
    void deferFocusReset(std::function<void()> task) override
    {
        // Unlike defer, this task is not checked against a closing view; with the view as the
        // timer's context, it is simply dropped if the view is deleted before the delay runs out.
        QTimer::singleShot(m_view.m_focusResetDelayMs, &m_view, std::move(task));
    }
    void postPlayback(const QUuid &componentId, const QString &command) override
    {
        postPlaybackAction(componentId, command);
    }
    // The volume object is fetched only when an action first needs it.
    bool stepVolume(int delta) override { return volume().step(delta); }
    bool toggleMute() override { return volume().toggleMute(); }
    void print() override
    {
        // A set print hook replaces printing the window entirely.
        if (m_view.m_printHook)
            m_view.m_printHook();
        else
            m_view.printWindow();
    }
    void openWebPage() override { openKioskWebPage(); }

private:
    SystemVolume &volume()
    {
        // The process-wide instance is used only when none was given through setSystemVolume.
        if (!m_view.m_volume)
            m_view.m_volume = systemVolume();
        return *m_view.m_volume;
    }

    KioskPreviewView &m_view;
};

KioskPreviewView::KioskPreviewView(const KioskProject &project, QWidget *previewWindow,
                                   QWidget *parent)
    : QGraphicsView(parent), m_project(project), m_window(previewWindow),
      m_scene(new QGraphicsScene(this)), m_actionTarget(std::make_unique<ActionTarget>(*this)),
      m_dispatcher(std::make_unique<PreviewActionDispatcher>(*m_actionTarget))
{
    setScene(m_scene);
    // Web pages and maps show as live widgets over the viewport, where their items are.
    LiveWidgetHost::install(this);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    // No scroll bars: the view is re-centred after every scroll, so there is nothing to scroll to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);

    m_noScreenLabel = new QLabel(L10n::tr("No screens available"), this);
    m_noScreenLabel->setAlignment(Qt::AlignCenter);
    m_noScreenLabel->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title));
    m_noScreenLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Ignores the mouse, so clicks pass through it to the view beneath.
    m_noScreenLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    buildControlBar();

    // Made after the control bar, so it stacks above the bar and covers it when shown.
    m_alertOverlay = new PreviewAlertOverlay(this);
    m_alertOverlay->hide();
    connect(m_alertOverlay, &PreviewAlertOverlay::dismissRequested, this,
            &KioskPreviewView::dismissAlert);

    // Builds the scene first; applyScale then sets the transform and zoom label and centres on the
    // new scene rect, and placeOverlays sizes the overlays to the view.
    layoutScreen();
    applyScale();
    placeOverlays();
}

KioskPreviewView::~KioskPreviewView()
{
    // Removes the application-wide filter, so events for other widgets no longer reach a destroyed
    // view.
    qApp->removeEventFilter(this);
}

void KioskPreviewView::buildControlBar()
{
    auto *plate = new ControlBarPlate(this);
    m_controlBar = plate;
    auto *shadow = new QGraphicsDropShadowEffect(plate);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    plate->setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(plate);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);

    auto *zoomGroup = new QHBoxLayout;
    zoomGroup->setContentsMargins(10, 8, 10, 8);
    zoomGroup->setSpacing(8);
    m_zoomInButton = barButton(plate, "plus.magnifyingglass", 14, SymbolWeight::medium, "Zoom In");
    m_zoomLabel = new QLabel(plate);
    m_zoomLabel->setFixedWidth(45);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->setFont(PlatformStyle::systemFont(11, QFont::Medium));
    m_zoomLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_zoomOutButton =
        barButton(plate, "minus.magnifyingglass", 14, SymbolWeight::medium, "Zoom Out");
    zoomGroup->addWidget(m_zoomInButton);
    zoomGroup->addWidget(m_zoomLabel);
    zoomGroup->addWidget(m_zoomOutButton);
    row->addLayout(zoomGroup);

    auto *divider = new QWidget(plate);
    divider->setFixedSize(1, 24);
    divider->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 77);"));
    row->addWidget(divider);

    m_closeButton = barButton(plate, "xmark", 13, SymbolWeight::semibold, "Close Preview");
    auto *closeSlot = new QHBoxLayout;
    closeSlot->setContentsMargins(0, 0, 4, 0);
    closeSlot->addWidget(m_closeButton);
    row->addLayout(closeSlot);

    connect(m_zoomInButton, &QToolButton::clicked, this, &KioskPreviewView::zoomIn);
    connect(m_zoomOutButton, &QToolButton::clicked, this, &KioskPreviewView::zoomOut);
    connect(m_closeButton, &QToolButton::clicked, this, &KioskPreviewView::closePreview);
}

std::optional<KioskScreen> KioskPreviewView::currentScreen() const
{
    // Any index outside the list, such as -1 or any index in a project with no screens, gives no
    // screen, and layoutScreen shows the placeholder label.
    if (m_currentScreenIndex < 0 || m_currentScreenIndex >= m_project.screens.size())
        return std::nullopt;
    return m_project.screens.at(m_currentScreenIndex);
}

void KioskPreviewView::setCurrentScreenIndex(qint64 index)
{
    // Choosing the screen already shown does not rebuild it.
    if (index == m_currentScreenIndex)
        return;
    m_currentScreenIndex = index;
    layoutScreen();
    recentre();
}

void KioskPreviewView::layoutScreen()
{
    // The item map and background pointer are emptied before the scene deletes their items, so no
    // stale pointer outlives the clear.
    m_items.clear();
    m_background = nullptr;
    m_scene->clear();
    m_unbuilt.clear();
    m_toBuild.reset({}, {});
    m_sinceSlice.invalidate();
    // A new layout generation: any buildItems timer queued for the old screen sees a different
    // count and does nothing.
    ++m_layouts;

    const std::optional<KioskScreen> screen = currentScreen();
    m_noScreenLabel->setVisible(!screen);
    if (!screen) {
        // An empty scene rect, so centring and the foreground frame have nothing to act on.
        m_scene->setSceneRect(QRectF());
        viewport()->update();
        return;
    }

    const Size size{double(screen->resolution.width), double(screen->resolution.height)};
    m_background = new BackgroundRenderer(screen->background, size);
    // Children are clipped to the background, so any part of a component beyond the screen's edge
    // is not drawn.
    m_background->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_scene->addItem(m_background);
    m_scene->setSceneRect(m_background->frame());

    // After sorting, a component's index in m_unbuilt is its place in the drawing order and later
    // becomes its z value.
    m_unbuilt = screen->components;
    sortComponentsByZIndex(m_unbuilt);
    std::vector<AreaBuildOrder::Pending> pending;
    pending.reserve(size_t(m_unbuilt.size()));
    for (qsizetype i = 0; i < m_unbuilt.size(); ++i)
        pending.push_back(AreaBuildOrder::pending(i, m_unbuilt.at(i)));
    m_toBuild.reset(size.toQSizeF(), pending);
    // Kept as a copy, so the action callbacks made for this screen's items capture the screen as
    // it was built.
    m_builtScreen = *screen;
    buildItems();
    // Raised after the rebuild so the label, bar and alert stay above the view's other child
    // widgets.
    raiseOverlays();
}

void KioskPreviewView::buildItems()
{
    // Each item's stacking value is its place in the drawing order, whatever order the items are
    // made in. The items of one picture made here share its decoding.
    const PathResolver::ImagePass images;
    const BuildSlice slice(m_sinceSlice);
    m_toBuild.take(slice, [this](qsizetype i) {
        const PlacedComponent &component = m_unbuilt.at(i);
        ComponentViewInputs inputs{
            .component = component,
            .isSelected = m_focusedComponentId == component.id,
            .isPreviewMode = true,
            .onButtonAction =
                [this, shown = m_builtScreen](const QString &action) {
                    // The click is still being delivered to the item that made it; acting on
                    // it later lets the action tear the scene down.
                    QMetaObject::invokeMethod(
                        this, [this, action, shown] { handleAction(action, shown); },
                        Qt::QueuedConnection);
                },
        };
        auto *item = new ComponentRenderer(inputs);
        item->setPos(component.position.toQPointF());
        // For example, the third component in the sorted list gets z value 2 and draws over the
        // first two.
        item->setZValue(double(i));
        // A hidden item takes no clicks: they reach whatever lies below it. It is hidden before
        // it joins the scene, so that a hidden video makes no player until it is shown.
        item->setVisible(!m_hiddenComponentIds.contains(component.id));
        item->setParentItem(m_background);
        m_items.insert(component.id, item);
    });
    // Work is left over, so the next slice runs on a later event-loop turn, as long as no new
    // layout has replaced this one.
    if (!m_toBuild.isEmpty()) {
        // Another screen laid out meanwhile starts a build of its own; this one stops.
        QTimer::singleShot(0, this, [this, layout = m_layouts] {
            if (m_layouts == layout)
                buildItems();
        });
        m_sinceSlice.start();
    } else {
        // Emptied only when every item is made, which is what makes isBuilt true.
        m_unbuilt.clear();
        m_sinceSlice.invalidate();
    }
}

bool KioskPreviewView::isBuilt() const
{
    return m_unbuilt.isEmpty();
}

ComponentRenderer *KioskPreviewView::componentItem(const QUuid &id) const
{
    // Null for an unknown id or for a component whose item has not yet been built.
    return m_items.value(id);
}

void KioskPreviewView::zoomIn()
{
    // Capped at maximumScale; for example, a step that would pass the maximum stops exactly at it.
    m_previewScale = std::min(m_previewScale + scaleStep, maximumScale);
    applyScale();
}

void KioskPreviewView::zoomOut()
{
    m_previewScale = m_previewScale - scaleStep;
    // Clamped after subtracting, so repeated clicks at the minimum leave the scale at
    // minimumScale.
    if (m_previewScale <= minimumScale)
        m_previewScale = minimumScale;
    applyScale();
}

void KioskPreviewView::applyScale()
{
    setTransform(QTransform::fromScale(m_previewScale, m_previewScale));
    // The percentage is truncated to a whole number, so a scale of 1.25 shows as 125%.
    m_zoomLabel->setText(L10n::tr("%1%", qint64(m_previewScale * 100)));
    recentre();
}

void KioskPreviewView::recentre()
{
    // The flag tells scrollContentsBy that this scroll is the re-centring itself, which stops it
    // from calling recentre again in an endless loop.
    m_centring = true;
    centerOn(sceneRect().center());
    m_centring = false;
    viewport()->update();
}

void KioskPreviewView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // Whatever moved the screen (a focus change, a drag at the edge), it goes back.
    if (!m_centring)
        recentre();
}

void KioskPreviewView::setHiddenComponentIds(const QSet<QUuid> &ids)
{
    m_hiddenComponentIds = ids;
    // Only built items are touched here; items built later read the stored set when they are made.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setVisible(!ids.contains(it.key()));
}

void KioskPreviewView::setFocusedComponentId(const std::optional<QUuid> &id)
{
    const std::optional<QUuid> previous = std::exchange(m_focusedComponentId, id);
    // Both the old and the new focus are revisited, so the old item loses its selection and the
    // new one gains it; an empty optional is skipped.
    for (const std::optional<QUuid> &changed : {previous, id}) {
        if (!changed)
            continue;
        if (ComponentRenderer *item = m_items.value(*changed)) {
            ComponentViewInputs inputs = item->inputs();
            inputs.isSelected = m_focusedComponentId == *changed;
            // Inputs are replaced only when the selection actually flips, so setting the same
            // focus twice leaves items untouched.
            if (inputs.isSelected != item->inputs().isSelected)
                item->setInputs(inputs);
        }
    }
}

void KioskPreviewView::showAlert(const QString &title, const QString &message)
{
    m_alertTitle = title;
    m_alertMessage = message;
    m_alertOverlay->setTexts(title, message);
    m_showingAlert = true;
    m_alertOverlay->show();
    m_alertOverlay->raise();
}

void KioskPreviewView::dismissAlert()
{
    m_showingAlert = false;
    m_alertOverlay->hide();
}

void KioskPreviewView::closePreview()
{
    // m_closing makes closing happen once, whether it is asked for by the button, Escape or an
    // action.
    if (m_window && !m_closing) {
        m_closing = true;
        m_window->close();
    }
    reactivateEditorWindow();
}

void KioskPreviewView::handleAction(const QString &action, const KioskScreen &screen)
{
    m_dispatcher->apply(action, screen);
}

void KioskPreviewView::setSystemVolume(std::shared_ptr<SystemVolume> volume)
{
    m_volume = std::move(volume);
}

void KioskPreviewView::printWindow()
{
    // The preview window when there is one, otherwise this view's own top-level window.
    QWidget *window = m_window ? m_window.data() : this->window();
    // Taken before the dialog opens, so that the dialog is not in it.
    const QPixmap picture = window->grab();
    // Held by a shared_ptr, so the lambda's copy keeps the printer alive until the dialog and its
    // connection are gone.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer.get(), window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The connection holds the printer for as long as the dialog lives.
    connect(dialog, &QDialog::accepted, dialog,
            [printer, picture] { paintPicture(*printer, picture); });
    // Not exec(): Escape closes the preview with the dialog up, and nothing may run on the
    // deleted view afterwards.
    dialog->open();
}

// Fits the picture into the area with its aspect ratio kept, centred across and placed at the top:
// a 1080×1920 picture in a 1000×1000 area becomes 562×1000 at x 219, and a 1920×1080 picture
// becomes 1000×562 at x 0.
QRect KioskPreviewView::pictureRect(QSize pictureSize, QSize area)
{
    if (pictureSize.isEmpty() || area.isEmpty())
        return {};
    const QSize size = pictureSize.scaled(area, Qt::KeepAspectRatio);
    return QRect(QPoint((area.width() - size.width()) / 2, 0), size);
}

void KioskPreviewView::paintPicture(QPrinter &printer, const QPixmap &picture)
{
    // The painter's origin is the printable area's corner.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // An empty picture or page gives an empty target, and nothing is printed.
    const QRect target = pictureRect(picture.size(), area.size());
    if (target.isEmpty())
        return;
    QPainter painter;
    // If the painter cannot start on the printer, the job is dropped.
    if (!painter.begin(&printer))
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

void KioskPreviewView::raiseOverlays()
{
    // Raised in this order so the alert ends on top of the bar and the bar on top of the
    // placeholder label.
    m_noScreenLabel->raise();
    m_controlBar->raise();
    m_alertOverlay->raise();
}

void KioskPreviewView::placeOverlays()
{
    m_noScreenLabel->setGeometry(rect());
    m_controlBar->adjustSize();
    // Pinned to the top-right corner: x is the view width minus 16 minus the bar's width, and y is
    // 16.
    m_controlBar->move(width() - barInset - m_controlBar->width(), barInset);
    m_alertOverlay->setGeometry(rect());
}

void KioskPreviewView::installEscapeFilter()
{
    // showEvent runs on every show; the flag keeps the filter from being installed more than once.
    if (m_escapeFilterInstalled)
        return;
    m_escapeFilterInstalled = true;
    qApp->installEventFilter(this);
}

bool KioskPreviewView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Installed on the application, so the filter sees Escape whichever widget has focus,
    // including a live web widget.
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // One press arrives as a shortcut override and then as a key press, possibly at several
        // receivers: the first closes, and none of them passes on.
        event->accept();
        if (!m_closing)
            closePreview();
        return true;
    }
    // Every other event goes through the normal handling.
    return QGraphicsView::eventFilter(watched, event);
}

void KioskPreviewView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    installEscapeFilter();
    placeOverlays();
    recentre();
}

void KioskPreviewView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    placeOverlays();
    recentre();
}

void KioskPreviewView::keyPressEvent(QKeyEvent *event)
{
    // Ignored rather than handled, so scroll keys pass to the parent and the view never scrolls.
    if (isScrollKey(event->key())) {
        event->ignore();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void KioskPreviewView::wheelEvent(QWheelEvent *event)
{
    // The wheel is ignored for the same reason as the scroll keys.
    event->ignore();
}

void KioskPreviewView::drawForeground(QPainter *painter, const QRectF &)
{
    if (!m_background)
        return;
    // A grey frame two device pixels wide just inside the screen's edge, at every zoom.
    const QRectF screen = mapFromScene(m_background->frame()).boundingRect();
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(PlatformStyle::gray, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    // A 2-pixel pen is centred on its line, so moving the rectangle in by 1 keeps the whole stroke
    // inside the screen's edge.
    painter->drawRect(screen.adjusted(1, 1, -1, -1));
    painter->restore();
}

// ---------------------------------------------------------------------------------------------

PreviewAlertOverlay::PreviewAlertOverlay(QWidget *parent) : QWidget(parent)
{
    m_card = new AlertCard(this);
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 5);
    m_card->setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(20);
    m_title = new QLabel(m_card);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    QFont titleFont = PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title2);
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    m_message = new QLabel(m_card);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::body));
    QPalette dimmed = m_message->palette();
    dimmed.setColor(QPalette::WindowText, PlatformStyle::secondary());
    m_message->setPalette(dimmed);
    // Stated, since a label over a Base-coloured ancestor would otherwise draw in Text.
    m_message->setForegroundRole(QPalette::WindowText);
    auto *ok = new QPushButton(L10n::tr("OK"), m_card);
    ok->setMinimumHeight(32);
    // It takes Return (below), so it wears the default button's mark as well.
    ok->setDefault(true);
    // Marked as default as well as styled prominent, so it stands out as the button that Return
    // presses.
    ProminentButton::apply(ok);
    m_ok = ok;
    column->addWidget(m_title);
    column->addWidget(m_message);
    column->addWidget(ok, 0, Qt::AlignHCenter);

    auto *centre = new QVBoxLayout(this);
    // The card sits centred in the full-view overlay, which placeOverlays sizes to the view.
    centre->addWidget(m_card, 0, Qt::AlignCenter);

    connect(ok, &QPushButton::clicked, this, &PreviewAlertOverlay::dismissRequested);
    // The default action: shortcuts of a hidden overlay do not fire.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, &PreviewAlertOverlay::dismissRequested);
    }
}

void PreviewAlertOverlay::setTexts(const QString &title, const QString &message)
{
    m_title->setText(title);
    m_message->setText(message);
    // The card's width is at least the OK button's width plus padding on both sides and at most
    // maximumCardWidth; for example, an 80-pixel button gives a minimum of 140.
    fitToLongestLine(m_card, {m_title, m_message}, 2 * cardPadding, maximumCardWidth,
                     m_ok->sizeHint().width() + 2 * cardPadding);
}

void PreviewAlertOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 179 of 255 dims the screen behind the alert without hiding it.
    painter.fillRect(rect(), QColor(0, 0, 0, 179));
}

void PreviewAlertOverlay::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the press does not reach the view or the items underneath.
    event->accept();
}

void PreviewAlertOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Dismisses only for a left-button release inside the overlay, so dragging off the overlay
    // before releasing cancels the dismissal.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit dismissRequested();
}
