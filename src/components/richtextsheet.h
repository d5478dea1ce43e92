#pragma once

#include "model/placedcomponent.h"

#include <QDialog>

class QPushButton;
class RichTextEdit;
class RichTextToolbar;

// The common body of the sheets that edit a text area's rich text: the formatting toolbar, the
// text, and Cancel and Save. The text is read from the component's stored form; a component
// without any shows the placeholder text, which is then edited and saved like any other.
class RichTextSheet : public QDialog
{
    Q_OBJECT

public:
    // Shown when a text area holds no text at all.
    static const QString placeholderText;

    ~RichTextSheet() override;

    RichTextEdit *editor() const { return m_editor; }
    RichTextToolbar *toolbar() const { return m_toolbar; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // False until 300 ms after the sheet was first shown: changes before that are the loading
    // of the text, not edits.
    bool hasLoadedInitialText() const { return m_hasLoadedInitialText; }

    // `base` with "text" and "richTextData" of the edited text; without "richTextData" when its
    // RTF cannot be written, so that the new "text" shows rather than a stale rich text.
    PlacedComponent withEditedText(PlacedComponent base) const;

protected:
    explicit RichTextSheet(QWidget *parent);

    // Reads the text of the component sourceComponent() gives. Subclasses call it once built.
    void loadText();
    // The component whose text is edited, as it stands now.
    virtual PlacedComponent sourceComponent() const = 0;
    // Hands the edited text back; Save calls it before closing the sheet.
    virtual void saveRichText() = 0;
    // Each change of the text or its formatting.
    virtual void textChanged() {}

    void showEvent(QShowEvent *event) override;

private:
    RichTextToolbar *m_toolbar;
    RichTextEdit *m_editor;
    QPushButton *m_cancel;
    QPushButton *m_save;
    bool m_hasAppeared = false;
    bool m_hasLoadedInitialText = false;
};
