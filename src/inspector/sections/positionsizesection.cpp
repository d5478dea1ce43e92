/*
 * Shows the inspected component's x, y, width and height as four line edits and writes a typed
 * value back through the binding when Return is pressed. Typing is filtered to numeric characters
 * by numericOnly. commit clamps the parsed number against the selected screen's resolution, or
 * 8192 when no screen is selected, and stores it. refresh reloads a field only when its stored
 * value has moved away from the one the field last loaded, or when the binding now holds another
 * component. The binding's change signal and the manager's screen-change signal both lead to
 * refresh, so what the user has typed survives unrelated updates.
 */
#include "inspector/sections/positionsizesection.h"

#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sectionsetters.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Member = PositionSizeSection::Member;

// Sets both the order of the fields in the row and the order refresh visits them.
constexpr Member members[] = {Member::x, Member::y, Member::width, Member::height};
// The smallest size a field accepts, and the largest without a selected screen to bound it.
constexpr qint64 smallestSize = 10;
constexpr qint64 unboundedSize = 8192;

// Maps a member to the coordinate it edits; any value that is not x, y or width falls through to
// height.
double &memberOf(PlacedComponent &component, Member member)
{
    switch (member) {
    case Member::x:
        return component.position.x;
    case Member::y:
        return component.position.y;
    case Member::width:
        return component.size.width;
    case Member::height:
        break;
    }
    return component.size.height;
}

double valueOf(const PlacedComponent &component, Member member)
{
    // Reuses memberOf's switch; the reference is only read here, so the const component is never
    // written.
    return memberOf(const_cast<PlacedComponent &>(component), member);
}

// A stored not-a-number is the same value on every refresh, so it must not reload the field.
bool sameValue(double a, double b)
{
    // Plain == is false for NaN against NaN, so without the second test a NaN value would reload
    // the field on every refresh.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// a − b, held at the 64-bit limits instead of wrapping: a huge stored size must not turn the
// position's upper limit around.
qint64 saturatingDifference(qint64 a, qint64 b)
{
    qint64 result = 0;
    // qSubOverflow reports overflow. A negative b that overflows means the true result is above
    // the maximum, otherwise below the minimum; for example a = 8192 and b = the 64-bit minimum
    // gives the maximum.
    if (!qSubOverflow(a, b, &result))
        return result;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

PositionSizeSection::PositionSizeSection(const SectionContext &context, QWidget *parent)
    : InspectorSection(L10n::tr("Position & Size"), QStringLiteral("move.3d"), parent),
      m_binding(context.binding), m_manager(context.manager)
{
    contentLayout()->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    // Indexed by the member's enum value, so this order must match Member's x, y, width, height.
    const char *captions[] = {"X", "Y", "Width", "Height"};
    for (Member member : members) {
        auto *cell = new QVBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(WidgetStyle::caption(L10n::tr(captions[int(member)]), this), 0,
                        Qt::AlignLeft);
        auto *edit = new QLineEdit(this);
        edit->setFixedWidth(60);
        edit->setAccessibleName(L10n::tr(captions[int(member)]));
        cell->addWidget(edit, 0, Qt::AlignLeft);
        row->addLayout(cell);
        m_fields[std::size_t(member)].edit = edit;

        // Only what the user types is cleaned: a value the section shows keeps its sign.
        connect(edit, &QLineEdit::textEdited, this,
                [this, member](const QString &text) { filter(member, text); });
        connect(edit, &QLineEdit::returnPressed, this, [this, member] { commit(member); });
    }
    row->addStretch();
    contentLayout()->addLayout(row);

    // Every change of the binding reloads the fields that are out of date.
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &PositionSizeSection::refresh);
    // Without a manager there is no selected screen, so bounds fall back to unboundedSize and only
    // the binding triggers refresh.
    if (m_manager)
        connect(m_manager.get(), &DocumentStateManager::selectedScreenChanged, this,
                &PositionSizeSection::refresh);
    // The first refresh always loads every field, because m_shownId is still empty and so differs
    // from any id.
    refresh();
}

PositionSizeSection::~PositionSizeSection() = default;

QLineEdit *PositionSizeSection::field(Member member) const
{
    return m_fields[std::size_t(member)].edit;
}

QString PositionSizeSection::numericOnly(QStringView text, int *cursor)
{
    QString kept;
    kept.reserve(text.size());
    int keptBeforeCursor = 0;
    // Walks code units and counts the kept units that lie before the cursor. For "1a2" with cursor
    // 3 it keeps "12" and moves the cursor to 2. QChar::isNumber also keeps digits from other
    // scripts, but it drops '-' and '.'.
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the basic plane is two code units, kept or dropped together.
        char32_t codePoint = text[i].unicode();
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (QChar::isNumber(codePoint)) {
            kept.append(text.mid(i, length));
            // A pair that straddles the cursor counts as lying wholly before it, since only its
            // first unit's index is compared.
            if (cursor && i < *cursor)
                keptBeforeCursor += int(length);
        }
        i += length;
    }
    if (cursor)
        *cursor = keptBeforeCursor;
    return kept;
}

void PositionSizeSection::filter(Member member, const QString &text)
{
    QLineEdit *edit = field(member);
    int cursor = edit->cursorPosition();
    const QString kept = numericOnly(text, &cursor);
    // Leaving the edit alone when nothing was dropped keeps its undo history and cursor. setText
    // does not emit textEdited, so this handler is not re-entered.
    if (kept == text)
        return;
    edit->setText(kept);
    edit->setCursorPosition(cursor);
}

std::optional<qint64> PositionSizeSection::screenWidth() const
{
    // Empty when there is no manager or no screen is selected.
    const auto screen = m_manager ? m_manager->selectedScreen() : std::nullopt;
    return screen ? std::optional(screen->resolution.width) : std::nullopt;
}

std::optional<qint64> PositionSizeSection::screenHeight() const
{
    const auto screen = m_manager ? m_manager->selectedScreen() : std::nullopt;
    return screen ? std::optional(screen->resolution.height) : std::nullopt;
}

void PositionSizeSection::commit(Member member)
{
    const PlacedComponent current = m_binding->value();
    // Text that does not parse, such as an empty field, falls back to the stored value, truncated
    // to a whole number.
    const qint64 candidate = PropertyReader::parseInteger(field(member)->text())
                                 .value_or(WholeNumber::truncate(valueOf(current, member)));

    qint64 result = 0;
    switch (member) {
    case Member::width:
        // For example, typing 5 gives 10, and typing 3000 with a 1920-pixel screen gives 1920.
        result = std::min(std::max(candidate, smallestSize), screenWidth().value_or(unboundedSize));
        break;
    case Member::height:
        result =
            std::min(std::max(candidate, smallestSize), screenHeight().value_or(unboundedSize));
        break;
    case Member::x:
    case Member::y: {
        const bool horizontal = member == Member::x;
        const qint64 bound = (horizontal ? screenWidth() : screenHeight()).value_or(unboundedSize);
        const double size = horizontal ? current.size.width : current.size.height;
        // The position's upper limit leaves room for the current size: a 1920-wide screen and a
        // 300-wide component allow an x up to 1620.
        const qint64 upper = saturatingDifference(bound, WholeNumber::truncate(size));
        // When the component is larger than the screen, upper is negative and the position is held
        // at 0.
        result = std::min(std::max(candidate, qint64(0)), std::max(upper, qint64(0)));
        break;
    }
    }

    PlacedComponent edited = m_binding->value();
    memberOf(edited, member) = double(result);
    m_binding->set(edited);

    // Recording the clamped value and showing it here makes the field read the stored number even
    // if the binding reports no change, for example when 5 is typed over a width that is already
    // 10.
    Field &changed = m_fields[std::size_t(member)];
    changed.shown = double(result);
    changed.edit->setText(QString::number(result));
}

void PositionSizeSection::refresh()
{
    const PlacedComponent component = m_binding->value();
    // Typing in another component's field is not carried over to this one.
    const bool otherComponent = m_shownId != component.id;
    m_shownId = component.id;
    for (Member member : members) {
        Field &field = m_fields[std::size_t(member)];
        const double value = valueOf(component, member);
        // Skipping a field whose value is unchanged keeps half-typed text that has not been
        // committed.
        if (!otherComponent && field.shown && sameValue(*field.shown, value))
            continue;
        field.shown = value;
        const QString text = WholeNumber::text(value);
        // Text that already matches is left alone, so its cursor and selection are not reset.
        if (field.edit->text() != text)
            field.edit->setText(text);
    }
}
