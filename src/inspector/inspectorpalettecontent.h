#pragma once

#include "inspector/inspectorservices.h"
#include "inspector/inspectorsizingcontext.h"
#include "platform/notificationcenter.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class DocumentStateManager;
class InspectorComponentBinding;
#include "inspector/moderncomponentinspectorcontent.h"
class QLabel;
class QToolButton;
class QVBoxLayout;

// The inspector for one document window's editing state: a header with the preset buttons, and
// the no-project view, the component inspector, the screen inspector or the empty inspector.
// It binds the component that the window's "inspectorSelectionChanged" names (posts of other
// windows are not its business) and lets go of it on "documentCleared". What it shows follows
// the editing state once per event-loop turn, so content is never swapped inside a widget's own
// signal.
class InspectorPaletteContent : public QWidget
{
    Q_OBJECT

public:
    enum class Area
    {
        noProject,
        component,
        screen,
        empty
    };

    InspectorPaletteContent(std::shared_ptr<DocumentStateManager> manager,
                            InspectorServices services, QWidget *parent = nullptr);
    ~InspectorPaletteContent() override;

    const std::shared_ptr<DocumentStateManager> &documentManager() const { return m_manager; }
    // The component binding, or none while no component is bound.
    std::shared_ptr<InspectorComponentBinding> componentBinding() const;

    Area area() const { return m_area; }
    QWidget *areaWidget() const { return m_areaWidget; }
    // The component inspector while it is shown.
    ModernComponentInspectorContent *componentInspector() const;
    InspectorSizingContext sizingContext() const { return m_sizingContext; }

    QToolButton *stylePresetsButton() const { return m_presetsButton; }
    QToolButton *saveStyleButton() const { return m_saveStyleButton; }

    // Runs a waiting refresh now (tests).
    void refreshNow();

signals:
    void sizingContextChanged(const InspectorSizingContext &context);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bind(const PlacedComponent &component);
    void unbind();
    void scheduleRefresh();
    void refresh();
    void showArea(Area area, QWidget *widget);
    QWidget *scrolled(QWidget *content);

    std::shared_ptr<DocumentStateManager> m_manager;
    InspectorServices m_services;
    std::shared_ptr<InspectorComponentBinding> m_binding;
    bool m_bound = false;
    bool m_refreshPending = false;

    QToolButton *m_presetsButton;
    QToolButton *m_saveStyleButton;
    QVBoxLayout *m_areaLayout;
    Area m_area = Area::empty;
    QPointer<QWidget> m_areaWidget;
    QPointer<ModernComponentInspectorContent> m_componentInspector;
    std::optional<QUuid> m_screenId;
    InspectorSizingContext m_sizingContext = InspectorSizingContext::noProject();
    std::vector<NotificationCenter::Token> m_observers;
};
