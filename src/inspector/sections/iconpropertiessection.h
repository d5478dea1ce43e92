#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"
#include "inspector/sections/iconcatalog.h"

#include <QColor>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

class ColorWell;
class ComponentUpdateThrottle;
class IconPickerPopover;
class OptionPicker;
class QLabel;
class QToolButton;
class StepSlider;

// The Icon's own section: which symbol (picked in a pop-up grid with a search that outlives the
// pop-up), its colour, size and weight. Every edit goes through the section's throttle; the
// defaults of missing keys are written straight through the binding each time the section comes
// into view.
class IconPropertiesSection : public InspectorSection
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds updateInterval{100};

    explicit IconPropertiesSection(const SectionContext &context,
                                   IconCatalog catalog = IconCatalog(), QWidget *parent = nullptr);
    ~IconPropertiesSection() override;

    const IconCatalog &catalog() const { return m_catalog; }
    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }

    // The picker's search, kept while the pop-up is closed.
    QString searchText() const { return m_searchText; }
    // What typing in the picker's search field does.
    void setSearchText(const QString &text);
    // What the picker shows for the search.
    QStringList filteredIcons() const { return m_catalog.matching(m_searchText); }

    QToolButton *iconButton() const { return m_iconButton; }
    ColorWell *colourWell() const { return m_colour; }
    StepSlider *sizeSlider() const { return m_size; }
    QLabel *sizeText() const { return m_sizeText; }
    OptionPicker *weightPicker() const { return m_weight; }
    // The pop-up, made at its first opening and kept; none before.
    IconPickerPopover *iconPopover() const { return m_popover; }
    bool isIconPickerShown() const;

    // What the icon button does.
    void openIconPicker();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void writeDefaults();
    void refresh();
    void writeProperty(const QString &key, const std::optional<QString> &value);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;
    IconCatalog m_catalog;
    QString m_searchText;
    std::optional<QUuid> m_shownId;
    QString m_shownIconName;
    QColor m_shownIconColour;

    QToolButton *m_iconButton;
    ColorWell *m_colour;
    StepSlider *m_size;
    QLabel *m_sizeText;
    OptionPicker *m_weight;
    QPointer<IconPickerPopover> m_popover;
};
