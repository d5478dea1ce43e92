/*
 * Builds the palette for one editing state and keeps it in step with that state. Signals from the
 * manager only schedule a refresh. refreshNow then reads the document again, chooses which of the
 * two placeholders or the list is visible, and hands the screens and the selection to the list.
 * Rows come from makeRow, which wires their requests to ScreenOperations or to the dialogs here. A
 * row's drag records the screen and runs QDrag's nested loop while the list holds removed rows;
 * finishDrag then releases them and carries out any deletion that discard put off.
 */
#include "dialogs/screenspalettecontent.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "dialogs/palettescreenrowview.h"
#include "dialogs/screeneditdialog.h"
#include "dialogs/screenlistwidget.h"
#include "dialogs/screensplaceholder.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/widgetstyle.h"

#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

ScreensPaletteContent::ScreensPaletteContent(std::shared_ptr<DocumentStateManager> manager,
                                             QWidget *parent)
    : QWidget(parent), m_operations(std::move(manager))
{
    setMinimumSize(280, 400);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 12);
    QLabel *title = WidgetStyle::label(L10n::tr("Screens"), this);
    QFont titleFont = WidgetStyle::title2Font(title->font());
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    m_add = new QToolButton(this);
    m_add->setAutoRaise(true);
    m_add->setFocusPolicy(Qt::NoFocus);
    // The add icon takes the title font's pixel height plus two, so it scales with that font.
    const int addSize = QFontInfo(titleFont).pixelSize() + 2;
    m_add->setIconSize(QSize(addSize, addSize));
    header->addWidget(m_add);
    column->addLayout(header);
    column->addWidget(WidgetStyle::divider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inner widget holds both placeholders and the list. The resizable scroll area fits it to
    // the viewport, and the trailing stretch keeps a short list at the top.
    auto *inner = new QWidget;
    inner->setBackgroundRole(QPalette::Base);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(0);
    m_noProject = new ScreensPlaceholder(
        L10n::tr("No Kiosk Project Open"),
        L10n::tr("You can see the list of screens here once you open a Kiosk Project"), inner);
    m_noScreens = new ScreensPlaceholder(
        L10n::tr("No Screens"), L10n::tr("Click the + button to add your first screen"), inner);
    // The list is given callbacks rather than this object: drops go to ScreenOperations, and rows
    // are made and connected by makeRow.
    m_list = new ScreenListWidget(
        [this](const QString &text, double y) { return m_operations.performDrop(text, y); },
        [this](QWidget *list) { return makeRow(list); }, inner);
    m_list->setScrollArea(m_scroll);
    innerColumn->addWidget(m_noProject, 1);
    innerColumn->addWidget(m_noScreens, 1);
    innerColumn->addWidget(m_list);
    innerColumn->addStretch();
    m_scroll->setWidget(inner);
    column->addWidget(m_scroll, 1);

    connect(m_add, &QToolButton::clicked, this, [this] { documentManager()->addScreen(); });

    // All three signals lead to the same coalesced refresh. The constructor then refreshes at
    // once, so the palette starts out showing the current state.
    DocumentStateManager *observed = documentManager().get();
    connect(observed, &DocumentStateManager::currentDocumentChanged, this,
            &ScreensPaletteContent::scheduleRefresh);
    connect(observed, &DocumentStateManager::selectedScreenChanged, this,
            &ScreensPaletteContent::scheduleRefresh);
    connect(observed, &DocumentStateManager::isDocumentOpenChanged, this,
            &ScreensPaletteContent::scheduleRefresh);
    refreshNow();
}

ScreensPaletteContent::~ScreensPaletteContent() = default;

void ScreensPaletteContent::paintEvent(QPaintEvent *)
{
    // The whole widget is filled with the Base colour, the same background role the scroll area's
    // inner widget uses.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
}

// Any number of changes within one turn of the event loop produce a single queued call. The flag
// is checked again when that call runs, because a direct refreshNow or a discard may have cleared
// it in the meantime, which turns the queued call into a no-op.
void ScreensPaletteContent::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_refreshPending)
                refreshNow();
        },
        Qt::QueuedConnection);
}

void ScreensPaletteContent::refreshNow()
{
    // The flag is cleared first, so a change signalled during this refresh schedules a new one.
    m_refreshPending = false;
    const DocumentStateManager &manager = *documentManager();
    const auto document = manager.currentDocument();
    updateAddButton(document.has_value());

    // The order of choice is: no open document shows the no-project placeholder; an open one with
    // no current document or no screens shows the no-screens placeholder; anything else shows the
    // list.
    QWidget *shown = m_list;
    if (!manager.isDocumentOpen())
        shown = m_noProject;
    else if (!document || document->project.screens.isEmpty())
        shown = m_noScreens;

    const auto selected = manager.selectedScreen();
    // While a placeholder shows, the list is given no screens, and the selection is passed only as
    // an identifier.
    m_list->setScreens(shown == m_list ? document->project.screens : QList<KioskScreen>(),
                       selected ? std::optional(selected->id) : std::nullopt);
    for (QWidget *widget : {static_cast<QWidget *>(m_noProject),
                            static_cast<QWidget *>(m_noScreens), static_cast<QWidget *>(m_list)})
        widget->setVisible(widget == shown);
}

// m_addEnabled starts empty, so the first call always builds the icon; after that, the icon is
// rebuilt only when the state flips.
void ScreensPaletteContent::updateAddButton(bool hasDocument)
{
    if (m_addEnabled == hasDocument)
        return;
    m_addEnabled = hasDocument;
    const int size = m_add->iconSize().width();
    const QColor colour = hasDocument ? PlatformStyle::blue : WidgetStyle::secondary(this);
    QIcon icon = symbolIcon(QStringLiteral("plus.rectangle.on.rectangle"), colour, size);
    // A disabled button draws its own greyed icon; the grey one is the look asked for.
    icon.addPixmap(icon.pixmap(size), QIcon::Disabled);
    m_add->setIcon(icon);
    m_add->setToolTip(hasDocument ? L10n::tr("Add new screen") : L10n::tr("No project open"));
    m_add->setEnabled(hasDocument);
}

// Rows start hidden, and the list shows and places them. Each request carries the row's copy of
// its screen, which the operations look up again by identifier.
PaletteScreenRowView *ScreensPaletteContent::makeRow(QWidget *list)
{
    auto *row = new PaletteScreenRowView(list);
    row->hide();
    connect(row, &PaletteScreenRowView::selectRequested, this,
            [this](const KioskScreen &screen) { m_operations.selectScreen(screen); });
    connect(row, &PaletteScreenRowView::duplicateRequested, this,
            [this](const KioskScreen &screen) { m_operations.duplicateScreen(screen); });
    connect(row, &PaletteScreenRowView::editRequested, this, &ScreensPaletteContent::editScreen);
    connect(row, &PaletteScreenRowView::deleteRequested, this,
            &ScreensPaletteContent::requestDeleteScreen);
    row->setDragHandler([this](PaletteScreenRowView *source) { runDrag(source); });
    return row;
}

// The text carried is the same form that recordDrag stores, which is what performDrop compares it
// with.
QMimeData *ScreensPaletteContent::beginDrag(const KioskScreen &screen)
{
    m_operations.recordDrag(screen);
    auto *mime = new QMimeData;
    mime->setText(ScreenRules::idText(screen.id));
    return mime;
}

// exec blocks in a nested event loop until the drop ends or is cancelled. The hot spot keeps the
// grabbed pixmap at the point where the pointer took hold of the row.
void ScreensPaletteContent::runDrag(PaletteScreenRowView *row)
{
    auto *drag = new QDrag(row);
    drag->setMimeData(beginDrag(row->screen()));
    drag->setPixmap(row->grab());
    drag->setHotSpot(row->mapFromGlobal(QCursor::pos()));
    const QPointer<ScreensPaletteContent> self(this);
    // Both flags are set before exec, because a discard and removals of rows can happen inside its
    // loop.
    m_dragging = true;
    m_list->holdRemovedRows(true);
    drag->exec(Qt::MoveAction);
    // Closing the palette window during the drag takes the content with it.
    if (self)
        finishDrag();
}

// Ends the hold that runDrag started and carries out a discard that arrived during the drag.
void ScreensPaletteContent::finishDrag()
{
    m_dragging = false;
    m_list->holdRemovedRows(false);
    if (m_discardAfterDrag)
        deleteLater();
}

// Disconnecting from the manager stops new refreshes, and clearing the flag turns an already
// queued refresh into a no-op. Both dialogs are disconnected from this palette before closing, so
// closing them runs none of its handlers; the rename dialog is detached first.
void ScreensPaletteContent::discard()
{
    disconnect(documentManager().get(), nullptr, this, nullptr);
    m_refreshPending = false;
    if (m_confirmation) {
        m_confirmation->disconnect(this);
        m_confirmation->close();
    }
    if (m_editDialog) {
        m_editDialog->detach();
        m_editDialog->disconnect(this);
        m_editDialog->close();
    }
    hide();
    // While a drag runs, deletion waits for finishDrag.
    if (m_dragging)
        m_discardAfterDrag = true;
    else
        deleteLater();
}

void ScreensPaletteContent::requestDeleteScreen(const KioskScreen &screen)
{
    // The screen is remembered so that deleteRequestedScreen can act on it once Delete is clicked.
    // The box is window-modal, opened without blocking, and deletes itself when it closes.
    m_screenToDelete = screen;
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(L10n::tr("Delete Screen"));
    box->setTextFormat(Qt::PlainText);
    box->setText(L10n::tr("Delete Screen"));
    // The plain-text setting covers the main text only; the name goes in as escaped text.
    box->setInformativeText(Qt::convertFromPlainText(
        L10n::tr("Are you sure you want to delete '%1'? This action cannot be undone.")
            .arg(screen.name),
        Qt::WhiteSpaceNormal));
    QPushButton *cancel = box->addButton(L10n::tr("Cancel"), QMessageBox::RejectRole);
    QPushButton *remove = box->addButton(L10n::tr("Delete"), QMessageBox::DestructiveRole);
    // Without a default, Return would delete.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Only the Delete button leads to deletion. Cancel, Escape and closing the box do nothing.
    connect(box, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton *button) {
        if (button == remove)
            deleteRequestedScreen();
    });
    m_confirmation = box;
    box->open();
}

void ScreensPaletteContent::deleteRequestedScreen()
{
    // Does nothing when no deletion has been requested.
    if (m_screenToDelete)
        m_operations.deleteScreen(*m_screenToDelete);
}

void ScreensPaletteContent::editScreen(const KioskScreen &screen)
{
    m_screenToEdit = screen;
    // Both callbacks carry the screen as it was opened: each read fetches the stored screen by
    // identifier, and a save renames it through ScreenOperations.
    auto *dialog =
        new ScreenEditDialog({.read = [this, screen] { return m_operations.editedScreen(screen); },
                              .write =
                                  [this, screen](const KioskScreen &written) {
                                      m_operations.applyScreenEdit(written, screen);
                                  }},
                             this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // m_screenToEdit is cleared whenever the dialog finishes, however it ends.
    connect(dialog, &QDialog::finished, this, [this] { m_screenToEdit.reset(); });
    m_editDialog = dialog;
    dialog->open();
}

QList<PaletteScreenRowView *> ScreensPaletteContent::rows() const
{
    return m_list->rows();
}

ScreenListWidget *ScreensPaletteContent::listWidget() const
{
    return m_list;
}

// isHidden reflects the explicit show and hide made by refreshNow, so the answer holds even while
// the palette itself is not shown.
QString ScreensPaletteContent::placeholderTitle() const
{
    if (!m_noProject->isHidden())
        return m_noProject->title();
    if (!m_noScreens->isHidden())
        return m_noScreens->title();
    return {};
}
