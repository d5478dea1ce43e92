/*
 * Builds a fixed-size dialog with a header row (title and Done) above a scroll area whose content
 * widget is replaced on each rebuild with the current presets of the store. The constructor,
 * setComponentType and the store's presetsChanged signal all lead to rebuild. rows() and
 * emptyView() search only whichever content widget is current. Each row gets two closures: apply
 * passes its preset to the callback and accepts the dialog, and remove asks the store to delete
 * the preset.
 */
#include "inspector/stylepresetssheet.h"

#include "components/prominentbutton.h"
#include "inspector/emptypresetsview.h"
#include "inspector/presetrowview.h"
#include "platform/l10n.h"
#include "state/stylepresetmanager.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

StylePresetsSheet::StylePresetsSheet(
    StylePresetManager &store, ComponentType kind,
    std::function<void(const ComponentStylePreset &)> onPresetSelected, QWidget *parent)
    : QDialog(parent), m_store(&store), m_kind(kind),
      m_onPresetSelected(std::move(onPresetSelected))
{
    setWindowTitle(L10n::tr("Style Presets"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(400, 500);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const int padding = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(padding, padding, padding, padding);
    QLabel *title = WidgetStyle::label(L10n::tr("Style Presets"), this);
    QFont titleFont = WidgetStyle::headlineFont(title->font());
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    m_done = new QPushButton(L10n::tr("Done"), this);
    ProminentButton::apply(m_done);
    // With auto-default off, Done does not become the dialog's default button when it takes focus,
    // so Return is not routed to accept through it.
    m_done->setAutoDefault(false);
    header->addWidget(m_done);
    column->addLayout(header);
    column->addWidget(WidgetStyle::divider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);

    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    // m_store is a QPointer because the store may outlive or predecease the sheet; rebuild and the
    // row closures check it before every use.
    connect(&store, &StylePresetManager::presetsChanged, this, &StylePresetsSheet::rebuild);
    // Fills the scroll area before the first show, so m_scroll must already exist here.
    rebuild();
}

void StylePresetsSheet::setComponentType(ComponentType kind)
{
    m_kind = kind;
    rebuild();
}

QList<PresetRowView *> StylePresetsSheet::rows() const
{
    // Direct children only: rows of a content widget already taken out by rebuild and waiting for
    // deleteLater are no longer under the scroll area's widget, so they are not counted.
    QWidget *content = m_scroll->widget();
    return content ? content->findChildren<PresetRowView *>(Qt::FindDirectChildrenOnly)
                   : QList<PresetRowView *>();
}

EmptyPresetsView *StylePresetsSheet::emptyView() const
{
    QWidget *content = m_scroll->widget();
    return content ? content->findChild<EmptyPresetsView *>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void StylePresetsSheet::rebuild()
{
    // The old rows go later: a row's own Delete click may be what led here.
    if (QWidget *old = m_scroll->takeWidget()) {
        // The taken widget is no longer owned by the scroll area, so it is hidden to keep it off
        // screen until the deferred delete runs.
        old->hide();
        old->deleteLater();
    }
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setSpacing(12);
    // A destroyed store gives an empty list, so the sheet falls back to the empty view.
    const QList<ComponentStylePreset> presets =
        m_store ? m_store->presets(m_kind) : QList<ComponentStylePreset>();
    if (presets.isEmpty()) {
        // Stretch factor 1 lets the empty view take the whole height of the scroll area.
        stack->addWidget(new EmptyPresetsView(content), 1);
    } else {
        for (const ComponentStylePreset &preset : presets) {
            // Each closure captures its own copy of the preset, so it does not depend on the list
            // that built the rows.
            auto apply = [this, preset] {
                // Copied first: the caller may change the store, which rebuilds the rows.
                const ComponentStylePreset chosen = preset;
                if (m_onPresetSelected)
                    m_onPresetSelected(chosen);
                // Accept runs after the callback, so the dialog closes only once the caller has
                // the preset.
                accept();
            };
            auto remove = [this, preset] {
                if (m_store)
                    m_store->deletePreset(preset);
            };
            stack->addWidget(new PresetRowView(preset, apply, remove, content));
        }
        // The trailing stretch keeps the rows packed at the top when they are shorter than the
        // viewport.
        stack->addStretch();
    }
    // The scroll area takes ownership; with widgetResizable set, the content follows the
    // viewport's width.
    m_scroll->setWidget(content);
}
