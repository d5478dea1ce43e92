#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"
#include "inspector/widgets/iconpickerpopover.h"
#include "inspector/widgets/serialrefresh.h"
#include "model/placedcomponent.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class ButtonActionEditor;
class ColorWell;
class ComponentUpdateThrottle;
class InspectorComponentBinding;
class OptionPicker;
class QLabel;
class QLineEdit;
class QToolButton;
class StepSlider;

// The Button's own section: caption, style, icon and the action editor. Every edit goes through
// the section's throttle (150 ms); only the defaults written as each button comes on screen
// go straight through the binding.
//
// The Caption field and the two alert fields show texts of their own (the field states) that
// follow the stored keys: a stored value that changes takes the field's place, and a field
// text that changes once the field has come into view is written back.
class ButtonPropertiesSection : public InspectorSection
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds updateInterval{150};

    explicit ButtonPropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~ButtonPropertiesSection() override;

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }
    const std::shared_ptr<InspectorComponentBinding> &binding() const { return m_binding; }
    const std::shared_ptr<DocumentStateManager> &manager() const { return m_manager; }

    // The symbols the icon picker offers, in its order.
    static const QStringList &availableIcons();
    // All of them for an empty search, else those containing `search`, ignoring case.
    static QStringList iconsMatching(const QString &search);
    QString searchText() const { return m_searchText; }
    QStringList filteredIcons() const { return iconsMatching(m_searchText); }

    // The selected screen's components other than this button, in stored order; empty without
    // a selected screen.
    QList<PlacedComponent> availableComponents() const;
    // Those of them that are videos.
    QList<PlacedComponent> videoComponents() const;
    // How a target picker names a component.
    static QString componentLabel(const PlacedComponent &component);

    // The field states. Setting one shows it in its field and, once the field has come into
    // view, writes it when it differs from the state before.
    QString buttonTitle() const { return m_buttonTitle; }
    void setButtonTitle(const QString &text);
    QString alertTitleField() const { return m_alertTitleField; }
    void setAlertTitleField(const QString &text);
    QString alertMessageField() const { return m_alertMessageField; }
    void setAlertMessageField(const QString &text);

    QLineEdit *captionField() const { return m_caption; }
    ColorWell *backgroundWell() const { return m_background; }
    ColorWell *textColourWell() const { return m_textColour; }
    StepSlider *cornerRadiusSlider() const { return m_cornerRadius; }
    QLabel *cornerRadiusText() const { return m_cornerRadiusText; }
    StepSlider *fontSizeSlider() const { return m_fontSize; }
    QLabel *fontSizeText() const { return m_fontSizeText; }
    QToolButton *iconButton() const { return m_iconButton; }
    OptionPicker *positionPicker() const { return m_position; }
    ColorWell *iconColourWell() const { return m_iconColour; }
    StepSlider *iconSizeSlider() const { return m_iconSize; }
    QLabel *iconSizeText() const { return m_iconSizeText; }
    ButtonActionEditor *actionEditor() const { return m_actionEditor; }
    // The icon pop-up, made at its first opening and kept; none before.
    IconPickerPopover *iconPopover() const { return m_iconPopover; }
    bool isIconPickerShown() const;

    // What the icon button does.
    void openIconPicker();

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class ButtonActionEditor;

    void ensureButtonDefaults();
    void refresh();
    void refreshOnce();
    // Another component is shown: the last one's edits and dialogs are done with, and the
    // texts are the bound one's.
    void switchComponent();
    void showCaption();
    void writeAlertField(const QString &key, const QString &text);
    // The action editor's alert rows are (or are not) in view for `component`.
    void followAlertKeys(const PlacedComponent &component, bool rowsShown);
    void chooseIcon(const QString &name);
    void searchIcons(const QString &text);
    void writeProperty(const QString &key, const QString &value);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::shared_ptr<DocumentStateManager> m_manager;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;

    QString m_buttonTitle;
    QString m_alertTitleField;
    QString m_alertMessageField;
    QString m_searchText;
    // The stored texts the field states last followed; none for a missing key.
    std::optional<QString> m_seenTitle;
    std::optional<QString> m_seenAlertTitle;
    std::optional<QString> m_seenAlertMessage;
    bool m_shownOnce = false;
    // The button whose missing keys were last filled in.
    std::optional<QUuid> m_defaultsFilledFor;
    bool m_alertFieldsAppeared = false;
    bool m_alertRowsShown = false;
    std::optional<QUuid> m_shownId;
    SerialRefresh m_refresh;

    QLineEdit *m_caption;
    ColorWell *m_background;
    ColorWell *m_textColour;
    StepSlider *m_cornerRadius;
    QLabel *m_cornerRadiusText;
    StepSlider *m_fontSize;
    QLabel *m_fontSizeText;
    QToolButton *m_iconButton;
    QString m_shownIconName;
    QColor m_shownIconColour;
    OptionPicker *m_position;
    ColorWell *m_iconColour;
    StepSlider *m_iconSize;
    QLabel *m_iconSizeText;
    ButtonActionEditor *m_actionEditor = nullptr;
    QPointer<IconPickerPopover> m_iconPopover;
};
