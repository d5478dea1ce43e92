/*
 * Implements the palette's widget-free rules and the actions that turn a row's requests into calls
 * on the editing state. Selecting, duplicating, renaming and dropping read the current document
 * from the manager and find their screen again by identifier, so the row's own copy of a screen
 * only supplies that identifier. A drag takes two steps: recordDrag stores the identifier text,
 * and performDrop accepts only text equal to that record, turns the drop height into a target
 * index and then clears the record.
 */
#include "dialogs/screenoperations.h"

#include "state/documentstatemanager.h"

#include <QSet>

#include <cctype>
#include <cmath>

namespace ScreenRules {

// The names are gathered into a set once, so each candidate costs one hash lookup. For example,
// with "Intro Copy" and "Intro Copy 2" taken, "Intro" gets "Intro Copy 3".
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

// Worked example: y = 130 gives slot trunc(130 / 60) = 2, and with 5 screens `last` is 4, so the
// target is 2. A drop at y = 1000 with 3 screens gives slot 16, which is at least 2, so the target
// is 2.
qint64 dropTarget(double y, qint64 screenCount)
{
    const double slot = std::trunc(y / dropSlot);
    // Written as a negated comparison so that a NaN `y` also lands on 1, since NaN fails every
    // comparison, along with zero and negative heights.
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
    // Positions 8, 13, 18 and 23 are the hyphens of the 8-4-4-4-12 form, and every other position
    // must be an ASCII hex digit.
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

// A CR LF pair is consumed together and gives one space, so "a\r\nb" becomes "a b", while "a\n\nb"
// gives two spaces. Tabs and all other characters are copied unchanged.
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

ScreenOperations::ScreenOperations(std::shared_ptr<DocumentStateManager> manager)
    : m_manager(std::move(manager))
{}

// When no document is current this returns an empty project, so the lookups made in it find
// nothing and their callers return without acting.
KioskProject ScreenOperations::storedProject() const
{
    const auto document = m_manager->currentDocument();
    return document ? document->project : KioskProject();
}

// While a document loads this does nothing. Otherwise it selects the stored copy of the screen
// rather than the row's copy.
void ScreenOperations::selectScreen(const KioskScreen &screen)
{
    if (m_manager->isLoadingDocument())
        return;
    const KioskProject project = storedProject();
    const qsizetype index = project.indexOfScreen(screen.id);
    if (index >= 0)
        m_manager->setSelectedScreen(project.screens.at(index));
}

// The copy's name is computed from the stored screen's name and checked against every stored
// screen.
void ScreenOperations::duplicateScreen(const KioskScreen &screen)
{
    const auto document = m_manager->currentDocument();
    if (!document)
        return;
    const qsizetype index = document->project.indexOfScreen(screen.id);
    if (index < 0)
        return;
    const QList<KioskScreen> &screens = document->project.screens;
    m_manager->duplicateScreen(screen.id,
                               ScreenRules::uniqueCopyName(screens.at(index).name, screens));
}

// This passes the screen straight on, with no lookup here.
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

// The rename reaches the manager even while a document loads; only the reselection afterwards is
// skipped then.
void ScreenOperations::applyScreenEdit(const KioskScreen &written, const KioskScreen &opened)
{
    // The screen as stored now: its name is the one that Undo puts back.
    m_manager->renameScreen(editedScreen(opened), written.name);
    if (m_manager->isLoadingDocument())
        return;
    // The project is read again after the rename, so the screen selected is the renamed one that
    // is now stored.
    const KioskProject project = storedProject();
    const qsizetype index = project.indexOfScreen(opened.id);
    if (index >= 0)
        m_manager->setSelectedScreen(project.screens.at(index));
}

void ScreenOperations::recordDrag(const KioskScreen &screen)
{
    m_draggedScreenId = ScreenRules::idText(screen.id);
}

// A drop that arrives with no recorded drag, or whose text differs from the record, is refused and
// leaves the record in place. Example: with three screens and the dragged one at index 2, a drop
// at y = 70 gives target 1, and reorderScreens(2, 1) runs. A drop onto the screen's own slot makes
// no call but still counts as accepted.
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
