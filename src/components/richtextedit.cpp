#include "components/richtextedit.h"

#include <QFont>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>

namespace {

// Images and other embedded objects stand in the text as this character.
constexpr QChar objectReplacement(0xFFFC);

// A document that reads no file or address its text names: an image, a style sheet. A plain
// QTextDocument reads local files itself when its parent's loader has nothing, so the edit's
// own loader alone would not keep them out.
class ResourcelessDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// Multiplies every paragraph's margin and first-line indent by `factor`.
void scaleMargins(QTextDocument &document, double factor)
{
    const bool undoable = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.leftMargin() == 0 && format.textIndent() == 0)
            continue;
        format.setLeftMargin(format.leftMargin() * factor);
        format.setTextIndent(format.textIndent() * factor);
        QTextCursor(block).setBlockFormat(format);
    }
    document.setUndoRedoEnabled(undoable);
}

QString withoutObjects(QString text)
{
    text.remove(objectReplacement);
    return text;
}

// The character formats the toolbar can set, taken from `source` where it sets them.
QTextCharFormat toolbarFormat(const QTextCharFormat &source)
{
    QTextCharFormat result;
    if (source.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = source.fontFamilies().toStringList();
        if (!families.isEmpty())
            result.setFontFamilies({families.first()});
    }
    if (source.hasProperty(QTextFormat::FontPointSize) && source.fontPointSize() > 0)
        result.setFontPointSize(source.fontPointSize());
    if (source.hasProperty(QTextFormat::FontWeight))
        result.setFontWeight(source.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
    if (source.hasProperty(QTextFormat::FontItalic))
        result.setFontItalic(source.fontItalic());
    if (source.hasProperty(QTextFormat::TextUnderlineStyle) ||
        source.hasProperty(QTextFormat::FontUnderline))
        result.setFontUnderline(source.fontUnderline());
    if (source.hasProperty(QTextFormat::FontStrikeOut))
        result.setFontStrikeOut(source.fontStrikeOut());
    if (source.hasProperty(QTextFormat::TextVerticalAlignment))
        result.setVerticalAlignment(source.verticalAlignment() == QTextCharFormat::AlignSuperScript
                                        ? QTextCharFormat::AlignSuperScript
                                        : QTextCharFormat::AlignNormal);
    if (source.foreground().style() == Qt::SolidPattern)
        result.setForeground(source.foreground().color());
    return result;
}

// Alignment and indent, the indent in whole toolbar steps of `step` edit units.
QTextBlockFormat toolbarFormat(const QTextBlockFormat &source, double indentWidth, double step)
{
    QTextBlockFormat result;
    result.setAlignment(source.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute);
    const double indent = source.indent() * indentWidth + source.leftMargin();
    if (std::isfinite(indent) && indent > 0)
        result.setLeftMargin(std::round(indent / step) * step);
    return result;
}

} // namespace

RichTextEdit::RichTextEdit(QWidget *parent) : QTextEdit(parent)
{
    // The font of text that sets none. It is what the toolbar shows there and what typing over
    // such text gives, so it is also what is saved: the platform's font would be a different one
    // on every machine.
    setFont(QFont(QStringLiteral("Helvetica"), 12));
    setTextDocument(QTextDocument());
}

RichTextEdit::~RichTextEdit() = default;

void RichTextEdit::setTextDocument(const QTextDocument &content)
{
    auto *copy = new ResourcelessDocument(this);
    copy->setDefaultFont(font());
    copy->setIndentWidth(content.indentWidth());
    copy->setDocumentMargin(content.documentMargin());
    // Loading is no edit to undo.
    copy->setUndoRedoEnabled(false);
    QTextCursor(copy).insertFragment(QTextDocumentFragment(&content));
    m_marginScale = logicalDpiY() / 72.0;
    scaleMargins(*copy, m_marginScale);
    copy->setUndoRedoEnabled(true);
    setDocument(copy);
    // Typing before the first character goes on in its format, as typing after any character
    // does (a new document's cursor would type in no format at all).
    QTextCursor start(copy);
    if (!start.atBlockEnd())
        start.movePosition(QTextCursor::NextCharacter);
    setCurrentCharFormat(start.charFormat());
    // The edit leaves a document it did not make where it is; this one was made here.
    delete m_document;
    m_document = copy;
}

std::unique_ptr<QTextDocument> RichTextEdit::textDocument() const
{
    std::unique_ptr<QTextDocument> copy(document()->clone());
    scaleMargins(*copy, 1 / m_marginScale);
    return copy;
}

QVariant RichTextEdit::loadResource(int, const QUrl &)
{
    return {};
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasHtml() || source->hasText();
}

void RichTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasHtml()) {
        ResourcelessDocument parsed;
        parsed.setHtml(source->html());
        insertFiltered(parsed);
    } else if (source->hasText()) {
        QString text = withoutObjects(source->text());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // In the formats the toolbar shows at the cursor, like typed text.
        textCursor().insertText(text);
    }
    ensureCursorVisible();
}

void RichTextEdit::insertFiltered(const QTextDocument &content)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // What the pasted text does not set follows the formats at the cursor.
    const QTextCharFormat typing = cursor.charFormat();
    // Markup ends a table or a list with an empty paragraph that nobody copied.
    QTextBlock last = content.lastBlock();
    while (last != content.begin() && withoutObjects(last.text()).isEmpty())
        last = last.previous();
    bool first = true;
    // Every block in document order, table cells and list items included, as plain paragraphs.
    for (QTextBlock block = content.begin(); block.isValid(); block = block.next()) {
        // The first one joins the paragraph at the cursor and keeps its formats.
        if (!first)
            cursor.insertBlock(toolbarFormat(block.blockFormat(), content.indentWidth(),
                                             indentStep * m_marginScale),
                               typing);
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = withoutObjects(fragment.text());
            if (text.isEmpty())
                continue;
            QTextCharFormat format = typing;
            format.merge(toolbarFormat(fragment.charFormat()));
            cursor.insertText(text, format);
        }
        if (block == last)
            break;
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}
