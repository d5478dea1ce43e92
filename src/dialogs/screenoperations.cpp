#include "dialogs/screenoperations.h"

#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/documentstatemanager.h"

#include <QSet>

#include <cctype>
#include <cmath>

namespace ScreenRules {

QString uniqueCopyName(const QString &name, const QList<KioskScreen> &screens)
{
    QSet<QString> taken;
    taken.reserve(screens.size());
    for (const KioskScreen &screen : screens)
        taken.insert(screen.name);
    const QString copy = name + QStringLiteral(" Copy");
    if (!taken.contains(copy))
        return copy;
    // At most screens.size() candidates are taken, so this ends.
    for (qint64 n = 2;; ++n) {
        const QString candidate = copy + u' ' + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

qint64 dropTarget(double y, qint64 screenCount)
{
    const double slot = std::trunc(y / dropSlot);
    if (!(slot > 0))
        return 1;
    const qint64 last = screenCount - 1;
    // Compared as doubles first: a drop far below the list must not overflow the conversion.
    if (slot >= double(last))
        return last > 0 ? last : 1;
    return qint64(slot);
}

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseIdText(const QString &text)
{
    // QUuid also reads braced forms and reports a failure as the null identifier, which is a
    // valid identifier in its own right; so the form is checked here.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return std::nullopt;
        } else if (c.unicode() > 0x7F || !std::isxdigit(c.unicode())) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

QString singleLine(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            result += u' ';
            break;
        case u'\n':
        case u'\v':
        case u'\f':
        case 0x0085:
        case 0x2028:
        case 0x2029:
            result += u' ';
            break;
        default:
            result += QChar(c);
        }
    }
    return result;
}

} // namespace ScreenRules

namespace {

// Undoing a duplicate takes out only the copy, so edits made since then survive; once the copy
// has gone there is nothing to undo. It registers nothing in turn: there is no redo.
void undoDuplicate(DocumentStateManager *manager, const QUuid &copyId,
                   const std::optional<QUuid> &selection)
{
    auto document = manager->currentDocument();
    if (!document)
        return;
    const qsizetype index = document->project.indexOfScreen(copyId);
    if (index < 0)
        return;
    document->project.screens.removeAt(index);
    manager->setCurrentDocument(document);
    std::optional<KioskScreen> selected;
    if (selection) {
        const auto &screens = document->project.screens;
        const qsizetype at = document->project.indexOfScreen(*selection);
        if (at >= 0)
            selected = screens.at(at);
        else if (!screens.isEmpty())
            selected = screens.constFirst();
    }
    manager->setSelectedScreen(selected);
    NotificationCenter::defaultCenter().post(NotificationNames::documentUpdated, manager);
}

} // namespace

ScreenOperations::ScreenOperations(std::shared_ptr<DocumentStateManager> manager)
    : m_manager(std::move(manager))
{}

KioskProject ScreenOperations::storedProject() const
{
    const auto document = m_manager->currentDocument();
    return document ? document->project : KioskProject();
}

void ScreenOperations::selectScreen(const KioskScreen &screen)
{
    if (m_manager->isLoadingDocument())
        return;
    const KioskProject project = storedProject();
    const qsizetype index = project.indexOfScreen(screen.id);
    if (index >= 0)
        m_manager->setSelectedScreen(project.screens.at(index));
}

void ScreenOperations::duplicateScreen(const KioskScreen &screen)
{
    auto document = m_manager->currentDocument();
    if (!document)
        return;
    const qsizetype index = document->project.indexOfScreen(screen.id);
    if (index < 0)
        return;
    QList<KioskScreen> &screens = document->project.screens;

    KioskScreen copy = screens.at(index);
    copy.id = QUuid::createUuid();
    copy.name = ScreenRules::uniqueCopyName(copy.name, screens);
    for (PlacedComponent &component : copy.components)
        component.id = QUuid::createUuid();

    const auto selected = m_manager->selectedScreen();
    const std::optional<QUuid> selection = selected ? std::optional(selected->id) : std::nullopt;
    DocumentStateManager *manager = m_manager.get();
    manager->undoManager()->registerUndo(
        manager,
        [manager, copyId = copy.id, selection] { undoDuplicate(manager, copyId, selection); },
        QStringLiteral("Duplicate Screen"));

    screens.insert(index + 1, copy);
    manager->setCurrentDocument(document);
    if (!manager->isLoadingDocument())
        manager->setSelectedScreen(copy);
    NotificationCenter::defaultCenter().post(NotificationNames::documentUpdated, manager);
}

void ScreenOperations::deleteScreen(const KioskScreen &screen)
{
    m_manager->deleteScreen(screen);
}

KioskScreen ScreenOperations::editedScreen(const KioskScreen &opened) const
{
    const KioskProject project = storedProject();
    const qsizetype index = project.indexOfScreen(opened.id);
    return index >= 0 ? project.screens.at(index) : opened;
}

void ScreenOperations::applyScreenEdit(const KioskScreen &written, const KioskScreen &opened)
{
    // The screen as stored now: its name is the one that Undo puts back.
    m_manager->renameScreen(editedScreen(opened), written.name);
    if (m_manager->isLoadingDocument())
        return;
    const KioskProject project = storedProject();
    const qsizetype index = project.indexOfScreen(opened.id);
    if (index >= 0)
        m_manager->setSelectedScreen(project.screens.at(index));
}

void ScreenOperations::recordDrag(const KioskScreen &screen)
{
    m_draggedScreenId = ScreenRules::idText(screen.id);
}

bool ScreenOperations::performDrop(const QString &text, double y)
{
    if (!m_draggedScreenId || text != *m_draggedScreenId)
        return false;
    const auto id = ScreenRules::parseIdText(*m_draggedScreenId);
    if (!id)
        return false;
    const KioskProject project = storedProject();
    const qsizetype source = project.indexOfScreen(*id);
    if (source < 0)
        return false;
    const qint64 target = ScreenRules::dropTarget(y, project.screens.size());
    if (target != source)
        m_manager->reorderScreens(source, target);
    m_draggedScreenId.reset();
    return true;
}
