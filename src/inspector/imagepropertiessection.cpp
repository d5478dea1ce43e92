/*
 * Lays out an optional stack of cards from the caller's factory above an Action card holding the
 * image action editor, whose edits go through a 100 ms throttle sharing the section's binding and
 * clock. An event filter on the Action card asks the editor for its default properties on the
 * card's first Show only. The binding's changed signal flushes waiting edits once the shown
 * component's id differs from the one remembered.
 */
#include "inspector/imagepropertiessection.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/imageactioneditor.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorsection.h"
#include "platform/l10n.h"

#include <QEvent>
#include <QVBoxLayout>

using namespace std::chrono_literals;

ImagePropertiesSection::ImagePropertiesSection(
    const SectionContext &context, std::function<QWidget *(const SectionContext &)> otherCards,
    QWidget *parent)
    : QWidget(parent), m_binding(context.binding),
      m_throttle(std::make_unique<ComponentUpdateThrottle>(context.binding, 100ms, context.clock))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // A missing factory, or one that returns null, leaves only the Action card.
    if (otherCards)
        m_otherCards = otherCards(context);
    if (m_otherCards)
        column->addWidget(m_otherCards);

    m_actionCard =
        new InspectorSection(L10n::tr("Action"), QStringLiteral("cursorarrow.click"), this);
    m_actionCard->contentLayout()->setSpacing(10);
    m_actionEditor = new ImageActionEditor(context, m_throttle->function(), m_actionCard);
    m_actionCard->contentLayout()->addWidget(m_actionEditor, 0, Qt::AlignLeft);
    column->addWidget(m_actionCard);
    m_actionCard->installEventFilter(this);

    // Remembered so followComponent can tell a newly shown component from a changed value of the
    // same one.
    m_shownId = m_binding->value().id;
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &ImagePropertiesSection::followComponent);
}

ImagePropertiesSection::~ImagePropertiesSection()
{
    // The user's last edit lands while everything it may touch is still here.
    m_throttle->flush();
}

bool ImagePropertiesSection::eventFilter(QObject *watched, QEvent *event)
{
    // The flag is set before the call, so a Show during ensureDefaultProperties does not ask a
    // second time.
    if (watched == m_actionCard && event->type() == QEvent::Show && !m_defaultsEnsured) {
        m_defaultsEnsured = true;
        m_actionEditor->ensureDefaultProperties();
    }
    // The event always goes on; the filter only watches it.
    return QWidget::eventFilter(watched, event);
}

void ImagePropertiesSection::followComponent()
{
    const QUuid id = m_binding->value().id;
    if (m_shownId == id)
        return;
    m_shownId = id;
    // An edit still held back belongs to the component shown before.
    m_throttle->flush();
}
