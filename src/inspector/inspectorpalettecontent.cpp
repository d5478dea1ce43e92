/*
 * Drives the inspector palette of one editing state. The constructor builds the header and an
 * empty area slot, then listens to four editing-state signals and two notifications. Every change
 * goes through scheduleRefresh, which collapses into at most one refresh per event-loop turn.
 * refresh reads the editing state, picks the area (no project, component, screen or empty), reuses
 * the current widget where it still fits, and emits a new sizing context only when it differs.
 * bind and unbind track whether a component is bound; that flag gates both the component area and
 * componentBinding().
 */
#include "inspector/inspectorpalettecontent.h"

#include "components/symbolicon.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/moderncomponentinspectorcontent.h"
#include "inspector/modernemptyinspectorcontent.h"
#include "inspector/noprojectview.h"
#include "model/notificationnames.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The header's strip, on the control background.
class HeaderBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Fills the whole strip on every paint, so the header reads as a bar separate from the
        // area below.
        QPainter(this).fillRect(rect(), WidgetStyle::controlBackground(this));
    }
};

QToolButton *headerButton(const QString &symbol, const QString &help, QWidget *parent)
{
    // The icon side is the caption font's line height plus 2 pixels, tinted with the parent's
    // window-text colour. The help text serves as both tooltip and accessible name.
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    const int size = QFontMetrics(WidgetStyle::captionFont(button->font())).height() + 2;
    button->setIcon(symbolIcon(symbol, parent->palette().color(QPalette::WindowText), size));
    button->setIconSize(QSize(size, size));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

} // namespace

InspectorPaletteContent::InspectorPaletteContent(std::shared_ptr<DocumentStateManager> manager,
                                                 InspectorServices services, QWidget *parent)
    : QWidget(parent), m_manager(std::move(manager)), m_services(std::move(services))
{
    // A services bundle without a clock gets the system clock, so every SectionContext built later
    // carries a non-null clock.
    if (!m_services.clock)
        m_services.clock = InspectorClock::system();
    // The binding is made once, showing an empty component, and shared by every section built
    // later; bind only rebinds what it shows.
    m_binding = std::make_shared<InspectorComponentBinding>(m_manager, PlacedComponent{});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new HeaderBar(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 8, 12, 8);
    QLabel *title = WidgetStyle::label(L10n::tr("Inspector"), header);
    QFont titleFont = WidgetStyle::title2Font(title->font());
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    headerRow->addWidget(title);
    headerRow->addStretch();
    m_presetsButton = headerButton(QStringLiteral("paintbrush"), L10n::tr("Style Presets"), header);
    m_saveStyleButton =
        headerButton(QStringLiteral("plus"), L10n::tr("Save Current Style"), header);
    headerRow->addWidget(m_presetsButton);
    headerRow->addWidget(m_saveStyleButton);
    // Each button is enabled only when its service exists, and the click handlers check again
    // before calling.
    m_presetsButton->setEnabled(bool(m_services.showStylePresets));
    m_saveStyleButton->setEnabled(bool(m_services.saveStylePreset));
    connect(m_presetsButton, &QToolButton::clicked, this, [this] {
        if (m_services.showStylePresets)
            m_services.showStylePresets(this, m_manager);
    });
    connect(m_saveStyleButton, &QToolButton::clicked, this, [this] {
        if (m_services.saveStylePreset)
            m_services.saveStylePreset(this, m_manager);
    });
    column->addWidget(header);
    column->addWidget(WidgetStyle::divider(this));

    m_areaLayout = new QVBoxLayout;
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_areaLayout, 1);

    // Each of the four signals only schedules, so a burst of them within one turn produces a
    // single refresh.
    DocumentStateManager *observed = m_manager.get();
    for (auto signal : {&DocumentStateManager::isDocumentOpenChanged,
                        &DocumentStateManager::selectedComponentChanged,
                        &DocumentStateManager::selectedScreenChanged,
                        &DocumentStateManager::currentDocumentChanged})
        connect(observed, signal, this, &InspectorPaletteContent::scheduleRefresh);

    auto &center = NotificationCenter::defaultCenter();
    // Registered against this window's editing state as the object. A PlacedComponent in userInfo
    // binds it; a missing key or a value of any other type unbinds.
    m_observers.push_back(center.addObserver(
        NotificationNames::inspectorSelectionChanged, observed,
        [this](const Notification &n) {
            const QVariant value = n.userInfo.value(NotificationKeys::selectedComponent);
            if (value.metaType() == QMetaType::fromType<PlacedComponent>())
                bind(value.value<PlacedComponent>());
            else
                unbind();
        },
        this));
    // Registered with no object, so the handler filters for itself: a post with no object, or
    // naming this editing state, is handled, and a post naming another state returns early.
    m_observers.push_back(center.addObserver(
        NotificationNames::documentCleared, nullptr,
        [this](const Notification &n) {
            if (n.object && n.object != m_manager.get())
                return;
            // The selection is cleared in the editing state as well, so showEvent and refresh no
            // longer see a component.
            m_manager->setSelectedComponent(std::nullopt);
            unbind();
            // A selection that comes back within this turn is let go of once more.
            QTimer::singleShot(0, this, [this] { unbind(); });
        },
        this));

    // Runs synchronously so the area and sizing context exist before the first show. With
    // m_areaWidget still null, every branch of refresh puts a widget in place.
    refresh();
}

InspectorPaletteContent::~InspectorPaletteContent()
{
    // The handlers capture this, so they must be removed before the widget goes.
    for (const auto token : m_observers)
        NotificationCenter::defaultCenter().removeObserver(token);
}

std::shared_ptr<InspectorComponentBinding> InspectorPaletteContent::componentBinding() const
{
    // While unbound this returns null, even though the binding object lives on with the last
    // component it was given.
    return m_bound ? m_binding : nullptr;
}

ModernComponentInspectorContent *InspectorPaletteContent::componentInspector() const
{
    return m_componentInspector;
}

void InspectorPaletteContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A selection made before the palette appeared is bound on show, without waiting for an
    // "inspectorSelectionChanged" post.
    if (const auto selected = m_manager->selectedComponent())
        bind(*selected);
}

void InspectorPaletteContent::bind(const PlacedComponent &component)
{
    // Always schedules, even for the same component, so the component just rebound reaches the
    // shown inspector.
    m_bound = true;
    m_binding->rebind(component);
    scheduleRefresh();
}

void InspectorPaletteContent::unbind()
{
    // Returns at once when already unbound, so repeated calls, including the deferred one after
    // "documentCleared", schedule no refresh.
    if (!m_bound)
        return;
    m_bound = false;
    scheduleRefresh();
}

void InspectorPaletteContent::scheduleRefresh()
{
    // Only the first call in a turn starts a timer. If refreshNow runs first, the timer finds the
    // flag cleared and does nothing.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            refresh();
    });
}

void InspectorPaletteContent::refreshNow()
{
    if (m_refreshPending)
        refresh();
}

void InspectorPaletteContent::refresh()
{
    // The flag is cleared first, so signals fired while this refresh runs schedule a fresh one
    // rather than being dropped.
    m_refreshPending = false;
    const DocumentStateManager &manager = *m_manager;
    const auto selectedComponent = manager.selectedComponent();
    const auto selectedScreen = manager.selectedScreen();

    // The sizing context follows the editing state alone, not what the area shows.
    InspectorSizingContext context = InspectorSizingContext::screen();
    // The priority is no document, then a selected component (even one not bound), then a selected
    // screen keeping "screen", then nothing selected. For example, with a document open and a
    // label selected but unbound, the context is component/label with a preferred height of 780,
    // while the area shows the screen or empty inspector.
    if (!manager.isDocumentOpen())
        context = InspectorSizingContext::noProject();
    else if (selectedComponent)
        context = InspectorSizingContext::forComponent(selectedComponent->componentType);
    else if (!selectedScreen)
        context = InspectorSizingContext::noSelection();

    // Visibility follows the selection, not the binding.
    m_presetsButton->setVisible(selectedComponent.has_value());
    m_saveStyleButton->setVisible(selectedComponent.has_value());

    if (!manager.isDocumentOpen()) {
        // The no-project view is built anew only when another area is shown or the old widget has
        // been deleted; a QPointer reads null once its widget is gone.
        if (m_area != Area::noProject || !m_areaWidget)
            showArea(Area::noProject, new NoProjectView);
    } else if (selectedComponent && m_bound) {
        // A shown component inspector is kept and only follows the kind. Otherwise a new one is
        // built on the shared binding.
        if (m_area == Area::component && m_componentInspector) {
            m_componentInspector->refresh();
        } else {
            auto *inspector = new ModernComponentInspectorContent(
                SectionContext{m_binding, m_manager, m_services.clock});
            m_componentInspector = inspector;
            showArea(Area::component, scrolled(inspector));
        }
    } else {
        // screenId is set only when the selected screen's id still appears among the current
        // document's screens. A selection naming a screen that is gone falls through to the empty
        // inspector.
        std::optional<QUuid> screenId;
        if (selectedScreen) {
            if (const auto document = manager.currentDocument()) {
                for (const KioskScreen &screen : document->project.screens)
                    if (screen.id == selectedScreen->id)
                        screenId = screen.id;
            }
        }
        // True when that same screen's inspector is already displayed and alive, in which case
        // nothing is rebuilt.
        const bool screenShown =
            screenId && m_area == Area::screen && m_screenId == screenId && m_areaWidget;
        QWidget *screenInspector = nullptr;
        // The service is asked only when a new screen inspector is needed, and it may return null.
        if (screenId && !screenShown && m_services.screenInspector)
            screenInspector = m_services.screenInspector(
                *screenId, SectionContext{m_binding, m_manager, m_services.clock});
        // Without a new screen inspector, the empty view is put up unless the same screen is
        // already displayed or the empty view is already there. A missing or null-returning
        // service thus gives the empty inspector.
        if (screenInspector) {
            showArea(Area::screen, scrolled(screenInspector));
            m_screenId = screenId;
        } else if (!screenShown && (m_area != Area::empty || !m_areaWidget)) {
            showArea(Area::empty, new ModernEmptyInspectorContent);
        }
    }

    // Emitted only when the case or the kind differs, the two fields the defaulted == compares.
    if (!(context == m_sizingContext)) {
        m_sizingContext = context;
        emit sizingContextChanged(context);
    }
}

QWidget *InspectorPaletteContent::scrolled(QWidget *content)
{
    // With resizing on and horizontal scrolling off, the content's width follows the viewport. The
    // 12-pixel padding and the trailing stretch keep the content at the top.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setBackgroundRole(QPalette::Base);
    auto *inner = new QWidget;
    inner->setBackgroundRole(QPalette::Base);
    inner->setAutoFillBackground(true);
    auto *padded = new QVBoxLayout(inner);
    padded->setContentsMargins(12, 12, 12, 12);
    padded->addWidget(content);
    padded->addStretch();
    scroll->setWidget(inner);
    return scroll;
}

void InspectorPaletteContent::showArea(Area area, QWidget *widget)
{
    if (m_areaWidget) {
        // Not deleted at once: a section's own signal may have led here. Its dialogs and
        // pending edits go with it.
        m_areaWidget->hide();
        m_areaLayout->removeWidget(m_areaWidget);
        m_areaWidget->deleteLater();
    }
    // Leaving an area clears what refresh's reuse checks compare, so a later return to that area
    // cannot match stale state.
    if (area != Area::component)
        m_componentInspector = nullptr;
    if (area != Area::screen)
        m_screenId.reset();
    m_area = area;
    m_areaWidget = widget;
    // Reparenting gives the palette ownership of widgets built without a parent, such as
    // NoProjectView and the scroll areas.
    widget->setParent(this);
    m_areaLayout->addWidget(widget);
    widget->show();
}
