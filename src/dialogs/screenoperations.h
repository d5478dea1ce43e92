#pragma once

#include "model/kioskproject.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class DocumentStateManager;

// The rules behind the screens palette, free of widgets.
namespace ScreenRules {

// The name of a copy of a screen named `name`: "<name> Copy", else "<name> Copy 2", 3, ...,
// the first that no screen in `screens` carries (exact comparison).
QString uniqueCopyName(const QString &name, const QList<KioskScreen> &screens);

// The palette's rows stand one drop slot apart: a row is the slot less the gap between rows, so
// that the slot a drop falls in is the row under the pointer.
constexpr int dropSlot = 60;
constexpr int rowGap = 8;
constexpr int rowHeight = dropSlot - rowGap;

// Where a screen dropped `y` points below the top of the list lands: one slot per `dropSlot`
// points, never before the main screen, never past the last index.
qint64 dropTarget(double y, qint64 screenCount);

// The text form a row drags: upper-case, hyphenated, without braces.
QString idText(const QUuid &id);
// `text` read back as an identifier: exactly the 36-character hyphenated form, any case.
std::optional<QUuid> parseIdText(const QString &text);

// A name for a one-line label: every line break becomes one space.
QString singleLine(const QString &text);

} // namespace ScreenRules

// What the screens palette does for one screen of one editing state. Every change goes through
// the editing state (or, for a duplicate, into it) and finds its screen again by identifier, so a
// row drawn before the change cannot act on a screen that has gone.
class ScreenOperations
{
public:
    explicit ScreenOperations(std::shared_ptr<DocumentStateManager> manager);

    const std::shared_ptr<DocumentStateManager> &manager() const { return m_manager; }

    // Selects the stored screen with `screen`'s identifier, unless a document is loading.
    void selectScreen(const KioskScreen &screen);
    // Inserts a copy (new identifiers throughout) right after the screen and selects it unless a
    // document is loading; undone as "Duplicate Screen".
    void duplicateScreen(const KioskScreen &screen);
    // The deletion confirmed by the user; the editing state keeps the main screen.
    void deleteScreen(const KioskScreen &screen);

    // The rename dialog's view of `opened`: the stored screen with its identifier, or `opened`
    // itself once that has gone.
    KioskScreen editedScreen(const KioskScreen &opened) const;
    // The rename dialog's save: renames `opened` to `written`'s name, then selects it unless a
    // document is loading.
    void applyScreenEdit(const KioskScreen &written, const KioskScreen &opened);

    // The screen a drag of the palette's rows carries, as its identifier text.
    const std::optional<QString> &draggedScreenId() const { return m_draggedScreenId; }
    void recordDrag(const KioskScreen &screen);
    // A drop of `text` at `y` points below the top of the list. Accepted (and the record
    // cleared) only when `text` is the recorded screen and that screen is still stored; an
    // accepted drop moves it unless the editing state refuses the move.
    bool performDrop(const QString &text, double y);

private:
    KioskProject storedProject() const;

    std::shared_ptr<DocumentStateManager> m_manager;
    std::optional<QString> m_draggedScreenId;
};
