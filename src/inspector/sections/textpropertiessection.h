#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"

#include <QUuid>

#include <memory>
#include <optional>

class ColorWell;
class ComponentUpdateThrottle;
class DocumentStateManager;
class InspectorComponentBinding;
class OpacityRow;
class OptionPicker;
class QButtonGroup;
class QLabel;
class QLineEdit;
class RichTextAreaInspector;
class StepSlider;
class StyleToggleButton;

// The "Properties" card of Titles, Labels and Text Areas. A Title or Label gets its text, style
// flags, alignment, font, colour, opacity and rotation; a Text Area gets the rich-text area
// editor alone. Every edit goes through the section's throttle, except the text field, which
// writes each keystroke at once.
class TextPropertiesSection : public InspectorSection
{
    Q_OBJECT

public:
    explicit TextPropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~TextPropertiesSection() override;

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }

    // The Text Area editor, or none while a Title or Label is shown.
    RichTextAreaInspector *richTextInspector() const { return m_richText; }

    // The Title and Label controls, or none while a Text Area is shown.
    QLineEdit *textField() const { return m_textField; }
    StyleToggleButton *boldToggle() const { return m_bold; }
    StyleToggleButton *italicToggle() const { return m_italic; }
    StyleToggleButton *underlineToggle() const { return m_underline; }
    // Exclusive; "leading", "center" and "trailing" are the buttons' ids 0, 1 and 2. No button
    // is checked for any other stored alignment.
    QButtonGroup *alignmentGroup() const { return m_alignment; }
    OptionPicker *fontPicker() const { return m_fontPicker; }
    QLineEdit *fontSizeField() const { return m_fontSize; }
    ColorWell *colourWell() const { return m_colourWell; }
    OpacityRow *opacityRow() const { return m_opacityRow; }
    StepSlider *rotationSlider() const { return m_rotationSlider; }
    QLabel *rotationLabel() const { return m_rotationLabel; }

    // The text shown for a kind whose "text" is missing, and its default font size.
    static QString sampleText(ComponentType kind);
    static qint64 defaultFontSize(ComponentType kind);
    // The fifteen font families offered, in order.
    static const QStringList &fontFamilies();

protected:
    bool event(QEvent *event) override;

private:
    enum class Layout
    {
        none,
        textLines,
        textArea
    };

    void ensureTextDefaults();
    void refresh();
    void build(Layout layout);
    void buildTextLines(QWidget *body);
    void disconnectControls(QObject *parent);
    void loadTextField(const PlacedComponent &component);
    void showFontSize(const PlacedComponent &component);

    void storeText(const QString &text);
    void toggleFlag(const QString &key);
    void chooseAlignment(int id);
    void commitFontSize();
    void storeProperty(const QString &key, const QString &value);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::shared_ptr<DocumentStateManager> m_manager;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;

    Layout m_layout = Layout::none;
    // The component whose missing keys were last filled in.
    std::optional<QUuid> m_defaultsFilledFor;
    QUuid m_lastId;
    // The stored "text" the field last took (none while the key was missing).
    std::optional<QString> m_lastStoredText;
    // What the size field last showed of the stored value; typing is kept until it changes.
    QString m_shownFontSize;

    QWidget *m_body = nullptr;
    RichTextAreaInspector *m_richText = nullptr;
    QLineEdit *m_textField = nullptr;
    StyleToggleButton *m_bold = nullptr;
    StyleToggleButton *m_italic = nullptr;
    StyleToggleButton *m_underline = nullptr;
    QButtonGroup *m_alignment = nullptr;
    OptionPicker *m_fontPicker = nullptr;
    QLineEdit *m_fontSize = nullptr;
    ColorWell *m_colourWell = nullptr;
    OpacityRow *m_opacityRow = nullptr;
    StepSlider *m_rotationSlider = nullptr;
    QLabel *m_rotationLabel = nullptr;
};
