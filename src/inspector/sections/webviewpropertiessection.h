#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"
#include "inspector/widgets/serialrefresh.h"

#include <QUuid>

#include <memory>
#include <optional>

class ComponentUpdateThrottle;
class InspectorComponentBinding;
class QAction;
class QCheckBox;
class QLineEdit;

// The Web View's section: its address and two browsing flags. The address field keeps the text
// the user types apart from the stored address, which takes only text that passes isValidURL();
// a stored address that fails it (one opened from a file or pasted in) is marked in the field.
// Every edit goes through the section's throttle (100 ms).
class WebViewPropertiesSection : public InspectorSection
{
    Q_OBJECT

public:
    explicit WebViewPropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~WebViewPropertiesSection() override;

    // Empty text, an http or https address, or text the URL parser refuses but that holds a "."
    // or starts with "/" (a host or path being typed). Text that starts with any other scheme is
    // refused either way, as a browser would read it.
    static bool isValidURL(const QString &text);

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }
    QLineEdit *urlField() const { return m_urlField; }
    // The trailing warning in the field; visible exactly while the stored address fails the check.
    QAction *invalidMarker() const { return m_invalidMarker; }
    QCheckBox *navigationToggle() const { return m_navigation; }
    QCheckBox *magnificationToggle() const { return m_magnification; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void refreshOnce();
    // Fills in the missing keys of the web view shown, once for each.
    void writeDefaults();
    // Shows `text` in the field, the cursor kept where it was, and takes it as the field's change.
    void echoIntoField(const QString &text);
    void urlFieldChanged(const QString &text);
    void writeFlag(const QString &key, bool on);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;

    bool m_appeared = false;
    std::optional<QUuid> m_defaultsFilledFor;
    SerialRefresh m_refresh;
    std::optional<QUuid> m_shownId;
    // The stored address the field last followed; none while the key was missing.
    std::optional<QString> m_seenUrl;
    // The text the field last handed to the write-back.
    std::optional<QString> m_handedOver;

    QLineEdit *m_urlField;
    QAction *m_invalidMarker;
    QCheckBox *m_navigation;
    QCheckBox *m_magnification;
};
