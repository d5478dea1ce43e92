#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"

#include <QUuid>

#include <array>
#include <memory>
#include <optional>

class DocumentStateManager;
class InspectorComponentBinding;
class QLineEdit;

// The selected component's position and size as four whole-number fields. Typing keeps only
// numeric characters; Return writes the number, clamped to the selected screen, straight through
// the binding (one write per commit, no throttle). Leaving a field commits nothing: what was
// typed stays until the component's value changes.
class PositionSizeSection : public InspectorSection
{
    Q_OBJECT

public:
    enum class Member
    {
        x,
        y,
        width,
        height
    };

    explicit PositionSizeSection(const SectionContext &context, QWidget *parent = nullptr);
    ~PositionSizeSection() override;

    QLineEdit *field(Member member) const;
    // What pressing Return in the member's field does.
    void commit(Member member);

    // `text` without the characters that are not numeric; `cursor` (a position in `text`)
    // moved to the same place in the result.
    static QString numericOnly(QStringView text, int *cursor = nullptr);

private:
    struct Field
    {
        QLineEdit *edit = nullptr;
        // The member's value the text was last loaded from.
        std::optional<double> shown;
    };

    void refresh();
    void filter(Member member, const QString &text);
    std::optional<qint64> screenWidth() const;
    std::optional<qint64> screenHeight() const;

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::shared_ptr<DocumentStateManager> m_manager;
    std::array<Field, 4> m_fields;
    std::optional<QUuid> m_shownId;
};
