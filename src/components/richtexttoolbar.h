#pragma once

#include <QToolBar>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class RichTextEdit;

// The formatting toolbar of a RichTextEdit: font family and size, bold, italic, underline,
// strikethrough, colour, alignment, indent and superscript, each applied to the selection or, with
// none, to what is typed next. It shows the formats at the cursor. Its shortcuts work while the
// keyboard focus is in the edit.
class RichTextToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit RichTextToolbar(RichTextEdit *edit, QWidget *parent = nullptr);

    QFontComboBox *familyBox() const { return m_family; }
    QComboBox *sizeBox() const { return m_size; }
    QAction *boldAction() const { return m_bold; }
    QAction *italicAction() const { return m_italic; }
    QAction *underlineAction() const { return m_underline; }
    QAction *strikeOutAction() const { return m_strikeOut; }
    QAction *superscriptAction() const { return m_superscript; }
    QAction *colourAction() const { return m_colour; }
    // Left, centre, right and justified.
    QList<QAction *> alignmentActions() const;
    QAction *indentAction() const { return m_indent; }
    QAction *outdentAction() const { return m_outdent; }

    // Applies `colour` as the colour action would once chosen.
    void applyColour(const QColor &colour);

private:
    QAction *addFormatAction(const QString &text, const QString &iconText,
                             const QKeySequence &keys);
    void merge(const QTextCharFormat &format);
    void changeIndent(int steps);
    void showFormat(const QTextCharFormat &format);
    void showAlignment();
    void chooseColour();

    RichTextEdit *m_edit;
    QFontComboBox *m_family;
    QComboBox *m_size;
    QAction *m_bold;
    QAction *m_italic;
    QAction *m_underline;
    QAction *m_strikeOut;
    QAction *m_colour;
    QActionGroup *m_alignment;
    QAction *m_indent;
    QAction *m_outdent;
    QAction *m_superscript;
};
