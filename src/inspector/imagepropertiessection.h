#pragma once

#include "inspector/inspectorservices.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ComponentUpdateThrottle;
class ImageActionEditor;
class InspectorComponentBinding;
class InspectorSection;

// The inspector section of an image: its other cards (file, fitting and style, built elsewhere)
// above the "Action" card with the tap-action editor. Edits go through one throttled write-back
// of 0.1 seconds; the first time the Action card is shown, the image's missing appearance keys
// are added.
class ImagePropertiesSection : public QWidget
{
    Q_OBJECT

public:
    ImagePropertiesSection(const SectionContext &context,
                           std::function<QWidget *(const SectionContext &)> otherCards,
                           QWidget *parent = nullptr);
    ~ImagePropertiesSection() override;

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }
    // The cards made by `otherCards`, or none.
    QWidget *otherCards() const { return m_otherCards; }
    InspectorSection *actionCard() const { return m_actionCard; }
    ImageActionEditor *actionEditor() const { return m_actionEditor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followComponent();

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;
    QWidget *m_otherCards = nullptr;
    InspectorSection *m_actionCard;
    ImageActionEditor *m_actionEditor;
    bool m_defaultsEnsured = false;
    std::optional<QUuid> m_shownId;
};
