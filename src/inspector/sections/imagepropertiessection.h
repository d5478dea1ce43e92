#pragma once

#include "inspector/inspectorservices.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class ColorWell;
class ComponentUpdateThrottle;
class ImageActionEditor;
class ImageThumbnailView;
class InspectorComponentBinding;
class InspectorSection;
class OpacityRow;
class OptionPicker;
class QLabel;
class QPushButton;
class StepSlider;

// The inspector section of an image: the "Properties" card (the picture file, how it fits its
// frame and its style) above the "Action" card with the tap-action editor. Edits go through one
// throttled write-back of 0.1 seconds; the first time the Action card is shown, the image's
// missing appearance keys are added.
class ImagePropertiesSection : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~ImagePropertiesSection() override;

    // The fitting modes in picker order: stored value, label and description.
    struct FittingMode
    {
        QString value;
        QString label;
        QString description;
    };
    static const QList<FittingMode> &fittingModes();

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }
    InspectorSection *propertiesCard() const { return m_propertiesCard; }
    InspectorSection *actionCard() const { return m_actionCard; }
    ImageActionEditor *actionEditor() const { return m_actionEditor; }

    // The picture group: one of the placeholder, the preview and the warning shows.
    QLabel *noImageLabel() const { return m_noImage; }
    ImageThumbnailView *thumbnail() const { return m_thumbnail; }
    QWidget *warningRow() const { return m_warningRow; }
    QLabel *warningLabel() const { return m_warning; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *removeButton() const { return m_remove; }

    OptionPicker *displayPicker() const { return m_display; }
    QLabel *fittingDescription() const { return m_description; }
    StepSlider *cornerRadiusSlider() const { return m_cornerRadius; }
    QLabel *cornerRadiusText() const { return m_cornerRadiusText; }
    StepSlider *borderWidthSlider() const { return m_borderWidth; }
    QLabel *borderWidthText() const { return m_borderWidthText; }
    ColorWell *borderColourWell() const { return m_borderColour; }
    OpacityRow *opacityRow() const { return m_opacity; }
    StepSlider *rotationSlider() const { return m_rotation; }
    QLabel *rotationText() const { return m_rotationText; }

    // "Select image...": asks the file chooser for a picture and stores a reference to it.
    void chooseImageFile();
    // "Remove Image": stores an empty reference (the key stays).
    void removeImage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildImageGroup(QWidget *parent);
    QWidget *buildFittingGroup(QWidget *parent);
    QWidget *buildStyleGroup(QWidget *parent);
    StepSlider *addSliderRow(QWidget *parent, const QString &label, double minimum, double maximum,
                             double step, const QString &key, int textWidth, QLabel **text);
    void refresh();
    // Fills in the missing keys of the image shown, once for each.
    void ensureDefaults();
    void refreshPicture(const QString &reference);
    void storeProperty(const QString &key, const QString &value);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;
    InspectorSection *m_propertiesCard;
    InspectorSection *m_actionCard;
    ImageActionEditor *m_actionEditor;
    std::optional<QUuid> m_defaultsFilledFor;
    std::optional<QUuid> m_shownId;

    QLabel *m_noImage = nullptr;
    ImageThumbnailView *m_thumbnail = nullptr;
    QWidget *m_warningRow = nullptr;
    QLabel *m_warning = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_remove = nullptr;
    OptionPicker *m_display = nullptr;
    QLabel *m_description = nullptr;
    StepSlider *m_cornerRadius = nullptr;
    QLabel *m_cornerRadiusText = nullptr;
    StepSlider *m_borderWidth = nullptr;
    QLabel *m_borderWidthText = nullptr;
    ColorWell *m_borderColour = nullptr;
    OpacityRow *m_opacity = nullptr;
    StepSlider *m_rotation = nullptr;
    QLabel *m_rotationText = nullptr;
};
