#pragma once

#include "inspector/inspectorservices.h"
#include "inspector/inspectorsizingcontext.h"

#include <QPointer>
#include <QWidget>

class DocumentStateManager;
#include "inspector/inspectorpalettecontent.h"
class NoProjectView;
class QVBoxLayout;

// The "inspector" palette window's content. It follows the active document window: each
// editing state that becomes active gets a fresh inspector (nothing bound, no dialog open), and
// without one the palette says that no project is open.
class InspectorPaletteView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(InspectorSizingContext sizingContext READ sizingContext NOTIFY sizingContextChanged)

public:
    explicit InspectorPaletteView(InspectorServices services = {}, QWidget *parent = nullptr);
    ~InspectorPaletteView() override;

    // The inspector of the active editing state, or none.
    InspectorPaletteContent *content() const { return m_content; }
    NoProjectView *noProjectView() const { return m_noProject; }
    // What the window's geometry follows: the content's, or "noProject" without one.
    InspectorSizingContext sizingContext() const { return m_sizingContext; }

signals:
    void sizingContextChanged(const InspectorSizingContext &context);

private:
    void follow(const std::shared_ptr<DocumentStateManager> &manager);
    void setSizingContext(const InspectorSizingContext &context);

    InspectorServices m_services;
    QVBoxLayout *m_layout;
    NoProjectView *m_noProject;
    QPointer<InspectorPaletteContent> m_content;
    InspectorSizingContext m_sizingContext = InspectorSizingContext::noProject();
};
