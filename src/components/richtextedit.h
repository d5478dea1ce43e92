#pragma once

#include <QPointer>
#include <QTextEdit>

#include <memory>

// The editable view of a text area's rich text. It holds only what the stored form keeps:
// pasted and dropped content arrives as characters with the formats the editing toolbar can
// set, and no resource a text names (an image, a style sheet) is ever loaded.
class RichTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextEdit(QWidget *parent = nullptr);
    ~RichTextEdit() override;

    // Edits a copy of `content` from now on. Text that sets no font shows, is typed over and is
    // saved in the edit's font(), Helvetica 12 unless set otherwise. Unlike the canvas, the edit
    // measures at the screen's resolution, where points are the size text usually has on screen.
    void setTextDocument(const QTextDocument &content);
    // A copy of the text as edited, measured like the documents given to setTextDocument().
    std::unique_ptr<QTextDocument> textDocument() const;

    // Paragraph margins in the edit per point of the text. Fonts follow the screen's resolution
    // by themselves, margins do not: the edit scales them, so that an indent keeps its size
    // beside the text.
    double marginScale() const { return m_marginScale; }
    // One indent step of the editing toolbar, in points; the stored form keeps indents as a left
    // margin, so a step is exactly 36 points there too.
    static constexpr double indentStep = 36;

    // Nothing: a text area shows text only.
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertFiltered(const QTextDocument &content);

    QPointer<QTextDocument> m_document;
    double m_marginScale = 1;
};
