#pragma once

#include "inspector/inspectorservices.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

// The property section of the inspected component's kind. A section is kept while the next
// component's kind is served by the same section (Title, Label and Text Area share one), so its
// own state and throttle go on; a kind served by another section gets a fresh one.
class ComponentSpecificSection : public QWidget
{
    Q_OBJECT

public:
    enum class SectionClass
    {
        image,
        text,
        button,
        webView,
        video,
        shape,
        icon,
        map
    };
    static SectionClass sectionClassFor(ComponentType kind);

    explicit ComponentSpecificSection(SectionContext context, QWidget *parent = nullptr);

    // Swaps the section when the bound kind needs another one.
    void refresh();
    // The section shown.
    QWidget *section() const { return m_section; }
    std::optional<SectionClass> sectionClass() const { return m_class; }

private:
    QWidget *makeSection(SectionClass sectionClass);

    SectionContext m_context;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_section;
    std::optional<SectionClass> m_class;
};
