#pragma once

#include "components/platformstyle.h"
#include "model/backgroundstyle.h"
#include "model/colour.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <variant>

class QAbstractButton;
class QComboBox;
class QLabel;

namespace BackgroundSelectorParts {
class ColourWell;
class GradientPreview;
class ImagePreview;
class PresetButton;
} // namespace BackgroundSelectorParts

// A colour as the background editor holds it: one of the platform's standard colours, resolved
// only when it is drawn or written, or a colour value read from hex text or picked in the colour
// dialog. A standard colour never equals a colour value, not even one with the same components,
// so a colour loaded from text always counts as a change from the initial white.
class PickerColour
{
public:
    PickerColour(PlatformStyle::StandardColour named) : m_value(named) {}
    PickerColour(const Colour &value) : m_value(value) {}

    QColor toQColor() const;
    // "#RRGGBB" in upper case, opacity left out; none when the colour cannot be written.
    std::optional<QString> toHex() const;

    friend bool operator==(const PickerColour &, const PickerColour &) = default;

private:
    std::variant<PlatformStyle::StandardColour, Colour> m_value;
};

// The form with which the user chooses a background: a plain colour, a two-colour gradient (a
// preset, or custom colours and direction) or an image file. It edits a background that its
// caller owns, through a binding, and after each change writes a whole new background built from
// its own state, but only when that differs from the bound one; fields of the other types are
// reset, and colour texts are always re-derived from the pickers.
//
// The state is loaded from the binding each time the editor comes on screen and afterwards does
// not follow outside changes, so switching the type back and forth brings earlier choices back.
// Loading counts as a change for the controls already shown: opening the editor on a background
// that is not a colour, or on a readable colour, rewrites it in the writer's form.
class BackgroundSelectorView : public QWidget
{
    Q_OBJECT

public:
    // A read and a write of the caller's background. `owner` says whose background it is (a
    // screen's identifier, say): handed a binding of another owner, the editor loads anew; a fresh
    // binding of the same owner keeps the state.
    struct Binding
    {
        std::function<BackgroundStyle()> get;
        std::function<void(const BackgroundStyle &)> set;
        QVariant owner;
    };

    struct PredefinedGradient
    {
        // Shown as it stands, never translated.
        QString name;
        PickerColour start;
        PickerColour end;
    };
    static const std::array<PredefinedGradient, 12> &predefinedGradients();

    // What the controls show; the initial values are those of an editor that has loaded nothing.
    struct State
    {
        BackgroundType selectedType = BackgroundType::color;
        PickerColour selectedColor = PlatformStyle::StandardColour::white;
        PickerColour startGradientColor = PlatformStyle::StandardColour::blue;
        PickerColour endGradientColor = PlatformStyle::StandardColour::purple;
        GradientDirection gradientDirection = GradientDirection::vertical;
        // From a press of "Choose Image" until just after the chooser has been answered.
        bool showingImagePicker = false;
        std::optional<QString> selectedImagePath;
        // The preset marked as chosen.
        std::optional<QString> selectedPredefinedGradient;
    };

    explicit BackgroundSelectorView(Binding binding, QWidget *parent = nullptr);

    void setBinding(Binding binding);
    const State &state() const { return m_state; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The values that the change observers compare between two drawings; a section's values are
    // present only while that section is shown.
    struct Watched
    {
        struct Gradient
        {
            PickerColour start;
            PickerColour end;
            GradientDirection direction;
            friend bool operator==(const Gradient &, const Gradient &) = default;
        };
        BackgroundType type;
        std::optional<PickerColour> colour;
        std::optional<Gradient> gradient;
        std::optional<bool> showingImagePicker;
    };

    QWidget *makeTypeSection();
    QWidget *makeColourSection();
    QWidget *makeGradientSection();
    QWidget *makeImageSection();

    // Brings the controls up to date with the state and runs the observers of what changed since
    // the previous drawing, again until nothing more changes.
    void redraw();
    void updateControls();
    Watched watched() const;
    void runObservers(const Watched &before, const Watched &now);

    void loadFromBackgroundStyle();
    BackgroundStyle builtBackground() const;
    void updateBackgroundStyle();
    void selectPredefinedGradient(const PredefinedGradient &preset);
    void customGradientChanged();
    void pickColour(PickerColour State::*target);
    void showImagePicker();
    void handleImagePickerResponse(bool accepted, const QString &file);
    void removeImage();
    // Closes the colour and file choosers still open for the background being left.
    void dismissChoosers();

    Binding m_binding;
    State m_state;
    bool m_onScreen = false;
    bool m_loadPending = false;
    bool m_redrawing = false;
    bool m_redrawAgain = false;
    // What the previous drawing on screen showed; none before the first.
    std::optional<Watched> m_drawn;

    std::array<QAbstractButton *, 3> m_typeButtons{};
    QWidget *m_colourSection = nullptr;
    QWidget *m_gradientSection = nullptr;
    QWidget *m_imageSection = nullptr;
    BackgroundSelectorParts::ColourWell *m_colourWell = nullptr;
    std::array<BackgroundSelectorParts::PresetButton *, 12> m_presetButtons{};
    BackgroundSelectorParts::ColourWell *m_startWell = nullptr;
    BackgroundSelectorParts::ColourWell *m_endWell = nullptr;
    QComboBox *m_directionPicker = nullptr;
    BackgroundSelectorParts::GradientPreview *m_gradientPreview = nullptr;
    QWidget *m_withImage = nullptr;
    QWidget *m_withoutImage = nullptr;
    BackgroundSelectorParts::ImagePreview *m_imagePreview = nullptr;
    QLabel *m_fileName = nullptr;
    // The path whose image the preview holds.
    std::optional<QString> m_previewPath;
};
