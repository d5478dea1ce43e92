#pragma once

#include <QPointer>
#include <QTextEdit>

// The editable view of a text area's rich text. It holds only what the stored form keeps:
// pasted and dropped content arrives as characters with the formats the editing toolbar can
// set, and no resource a text names (an image, a style sheet) is ever loaded.
class RichTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextEdit(QWidget *parent = nullptr);
    ~RichTextEdit() override;

    // Edits a copy of `content` from now on. Unlike the canvas, the edit measures at the
    // screen's resolution, where points are the size text usually has on screen.
    void setTextDocument(const QTextDocument &content);

    // Nothing: a text area shows text only.
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void insertFiltered(const QTextDocument &content);

    QPointer<QTextDocument> m_document;
};
