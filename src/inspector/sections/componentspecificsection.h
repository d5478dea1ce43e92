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

    ComponentSpecificSection(SectionContext context, InspectorServices services,
                             QWidget *parent = nullptr);

    // Swaps the section when the bound kind needs another one.
    void refresh();
    // The section shown, or none where that kind's section is not available.
    QWidget *section() const { return m_section; }
    std::optional<SectionClass> sectionClass() const { return m_class; }

private:
    QWidget *makeSection(ComponentType kind);

    SectionContext m_context;
    InspectorServices m_services;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_section;
    std::optional<SectionClass> m_class;
};
