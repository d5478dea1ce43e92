/*
 * Chooses the property section for the bound component's type and keeps it as the only child of a
 * zero-margin layout. refresh maps the type to a section class and replaces the child only when
 * that class changes, so Title, Label and Text Area keep one text section.
 */
#include "inspector/sections/componentspecificsection.h"

#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/buttonpropertiessection.h"
#include "inspector/sections/iconpropertiessection.h"
#include "inspector/sections/imagepropertiessection.h"
#include "inspector/sections/mappropertiessection.h"
#include "inspector/sections/shapepropertiessection.h"
#include "inspector/sections/textpropertiessection.h"
#include "inspector/sections/videopropertiessection.h"
#include "inspector/sections/webviewpropertiessection.h"

#include <QVBoxLayout>

ComponentSpecificSection::SectionClass ComponentSpecificSection::sectionClassFor(ComponentType kind)
{
    // Title, Label and Text Area all map to the text class; a value outside the listed cases falls
    // through to image after the switch.
    switch (kind) {
    case ComponentType::image:
        return SectionClass::image;
    case ComponentType::title:
    case ComponentType::label:
    case ComponentType::textArea:
        return SectionClass::text;
    case ComponentType::button:
        return SectionClass::button;
    case ComponentType::webView:
        return SectionClass::webView;
    case ComponentType::video:
        return SectionClass::video;
    case ComponentType::shape:
        return SectionClass::shape;
    case ComponentType::icon:
        return SectionClass::icon;
    case ComponentType::map:
        return SectionClass::map;
    }
    return SectionClass::image;
}

ComponentSpecificSection::ComponentSpecificSection(SectionContext context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // m_class is still empty here, so this first refresh always builds a section.
    refresh();
}

void ComponentSpecificSection::refresh()
{
    const SectionClass wanted = sectionClassFor(m_context.binding->value().componentType);
    // Example: going from a label to a title gives text both times, so the existing section and
    // its throttle stay.
    if (m_class == wanted)
        return;
    if (m_section) {
        // Not deleted at once: this may run inside one of the old section's own signals.
        m_section->hide();
        // Removed from the layout and hidden at once, so the new section takes its place in view
        // while the old one waits for deletion.
        m_layout->removeWidget(m_section);
        m_section->deleteLater();
    }
    m_class = wanted;
    m_section = makeSection(wanted);
    m_layout->addWidget(m_section);
}

QWidget *ComponentSpecificSection::makeSection(SectionClass sectionClass)
{
    // Every section gets the same context; the icon section also gets a newly made IconCatalog.
    switch (sectionClass) {
    case SectionClass::image:
        return new ImagePropertiesSection(m_context, this);
    case SectionClass::text:
        return new TextPropertiesSection(m_context, this);
    case SectionClass::button:
        return new ButtonPropertiesSection(m_context, this);
    case SectionClass::map:
        return new MapPropertiesSection(m_context, this);
    case SectionClass::webView:
        return new WebViewPropertiesSection(m_context, this);
    case SectionClass::video:
        return new VideoPropertiesSection(m_context, this);
    case SectionClass::shape:
        return new ShapePropertiesSection(m_context, this);
    case SectionClass::icon:
        return new IconPropertiesSection(m_context, IconCatalog(), this);
    }
    return new ImagePropertiesSection(m_context, this);
}
