/*
 * Converts formatted text between the codec's RtfDocument and QTextDocument, and between a text
 * area's stored properties and a document. Reading goes from the base64 property through
 * decodeBase64Strictly and Rtf::read into toTextDocument; writing goes from fromTextDocument
 * through Rtf::write into base64. Every document made here comes from newDocument, so the 36-point
 * indent width and the 72-dpi layout of useSceneUnits hold whichever source filled it. Sizes and
 * indents are clamped or rounded on the way in and out, so that a value written and read back
 * stays equal.
 */
#include "platform/richtext.h"

#include "model/componentproperties.h"
#include "platform/rtfcodec.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// One indent step of the editor's toolbar, in points.
constexpr double indentStep = 36;
// The widest indent the codec keeps, in points.
constexpr double maxIndent = 1584;

// A non-finite indent becomes no indent rather than a bound. Finite values are pinned: with a
// minimum of 0, 2000 gives 1584 and -10 gives 0.
double clampedIndent(double points, double minimum)
{
    return std::isfinite(points) ? std::clamp(points, minimum, maxIndent) : 0.0;
}

// Each document built in this file starts here, so its indent width and resolution do not depend
// on where its text came from.
std::unique_ptr<QTextDocument> newDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setIndentWidth(indentStep);
    RichText::useSceneUnits(*document);
    return document;
}

QTextCharFormat toCharFormat(const RtfCharFormat &format)
{
    QTextCharFormat result;
    if (!format.fontFamily.isEmpty())
        result.setFontFamilies({format.fontFamily});
    // A zero, negative or NaN size leaves the size unset, and the document's default font size
    // applies.
    if (std::isfinite(format.pointSize) && format.pointSize > 0)
        result.setFontPointSize(format.pointSize);
    // The flags are set even when false, so a run never takes them from a neighbouring format.
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    result.setFontStrikeOut(format.strikeOut);
    result.setVerticalAlignment(format.superscript ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignNormal);
    if (format.colour)
        result.setForeground(QColor::fromRgb(*format.colour));
    return result;
}

QTextBlockFormat toBlockFormat(const RtfParagraph &paragraph)
{
    QTextBlockFormat result;
    switch (paragraph.alignment) {
    case RtfAlignment::left:
        result.setAlignment(Qt::AlignLeft);
        break;
    case RtfAlignment::center:
        result.setAlignment(Qt::AlignHCenter);
        break;
    case RtfAlignment::right:
        result.setAlignment(Qt::AlignRight);
        break;
    case RtfAlignment::justified:
        result.setAlignment(Qt::AlignJustify);
        break;
    }
    // The left margin cannot go negative; the first-line indent can go down to -1584, which keeps
    // hanging first lines.
    result.setLeftMargin(clampedIndent(paragraph.leftIndent, 0));
    result.setTextIndent(clampedIndent(paragraph.firstLineIndent, -maxIndent));
    return result;
}

// Indents in the precision RTF keeps (twips), so that a value reads back equal.
double toTwentieths(double points)
{
    // Rounds to twentieths of a point, for example 12.34 points: 246.8 twentieths rounds to 247,
    // giving 12.35.
    return std::round(points * 20) / 20;
}

RtfCharFormat effectiveFormat(const QTextCharFormat &format, const QFont &defaultFont)
{
    // resolve fills what the format leaves unset from the default font; a fragment that sets only
    // italic gets the default's weight and size.
    const QFont font = format.font().resolve(defaultFont);
    RtfCharFormat result;
    // The family comes from the format's own list rather than the resolved font, so a family that
    // is not installed survives the round trip.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        result.fontFamily = families.first();
    else
        result.fontFamily = defaultFont.families().value(0, defaultFont.family());
    // A default font sized in pixels has no point size; RTF's own default stands in.
    if (font.pointSizeF() > 0)
        result.pointSize = std::round(font.pointSizeF() * 2) / 2;
    result.bold = font.bold();
    result.italic = font.italic();
    // When the format carries an underline style, that style decides, not the font's underline
    // flag.
    result.underline = format.hasProperty(QTextFormat::TextUnderlineStyle)
                           ? format.underlineStyle() != QTextCharFormat::NoUnderline
                           : font.underline();
    result.strikeOut = font.strikeOut();
    result.superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    // A foreground without a brush means no colour of its own; the run then keeps none, and the
    // writer emits no colour for it.
    if (format.foreground().style() != Qt::NoBrush) {
        const QColor colour = format.foreground().color();
        // Alpha is dropped, since the codec keeps only red, green and blue.
        result.colour = qRgb(colour.red(), colour.green(), colour.blue());
    }
    return result;
}

RtfAlignment alignment(Qt::Alignment alignment)
{
    // AlignAbsolute is masked off, so absolute right reads as right. Left, leading, no alignment
    // and any mixed value all fall to the default, left.
    switch (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
    case Qt::AlignHCenter:
        return RtfAlignment::center;
    case Qt::AlignRight:
        return RtfAlignment::right;
    case Qt::AlignJustify:
        return RtfAlignment::justified;
    default:
        return RtfAlignment::left;
    }
}

} // namespace

namespace RichText {

std::unique_ptr<QTextDocument> toTextDocument(const RtfDocument &document)
{
    auto result = newDocument();
    // Without a page size nothing is laid out: a long text would otherwise be shaped whole, on
    // one unwrapped line per paragraph, before anyone has said how wide it is shown. Whoever
    // shows the document gives it its width.
    result->setPageSize(QSizeF(0, 0));
    // Building the text is no edit a user could undo.
    result->setUndoRedoEnabled(false);
    QTextCursor cursor(result.get());
    // One edit, laid out once at its end rather than after every run.
    cursor.beginEditBlock();
    // A new document already holds one empty block, which the first paragraph reuses. The result
    // has one block per paragraph, and still one empty block when there are no paragraphs.
    bool first = true;
    for (const RtfParagraph &paragraph : document.paragraphs) {
        const QTextBlockFormat blockFormat = toBlockFormat(paragraph);
        const QTextCharFormat markFormat = toCharFormat(paragraph.markFormat);
        if (first) {
            cursor.setBlockFormat(blockFormat);
            // The mark format becomes the block's char format; fromTextDocument reads it back for
            // a paragraph that has no runs.
            cursor.setBlockCharFormat(markFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, markFormat);
        }
        for (const RtfRun &run : paragraph.runs)
            cursor.insertText(run.text, toCharFormat(run.format));
    }
    cursor.endEditBlock();
    // Undo comes back on for later edits; the build itself left no undo step behind.
    result->setUndoRedoEnabled(true);
    return result;
}

RtfDocument fromTextDocument(const QTextDocument &document)
{
    const QFont defaultFont = document.defaultFont();
    RtfDocument result;
    // Cleared so that the paragraphs match the blocks one for one; the check at the end still
    // leaves at least one paragraph.
    result.paragraphs.clear();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        RtfParagraph paragraph;
        paragraph.alignment = alignment(blockFormat.alignment());
        // Indent levels are folded into the margin. For example, a level of 2 at the 36-point
        // width plus a 10-point margin gives 82 points.
        paragraph.leftIndent =
            toTwentieths(blockFormat.indent() * document.indentWidth() + blockFormat.leftMargin());
        paragraph.firstLineIndent = toTwentieths(blockFormat.textIndent());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            RtfCharFormat format = effectiveFormat(fragment.charFormat(), defaultFont);
            // Adjacent fragments whose effective formats are equal become one run. This includes
            // fragments that differ only in properties the codec does not keep.
            if (!paragraph.runs.isEmpty() && paragraph.runs.back().format == format)
                paragraph.runs.back().text.append(fragment.text());
            else
                paragraph.runs.append(RtfRun{fragment.text(), std::move(format)});
        }
        // Without runs, the block's own char format stands for the paragraph mark; otherwise the
        // mark takes the format of the last run.
        paragraph.markFormat = paragraph.runs.isEmpty()
                                   ? effectiveFormat(block.charFormat(), defaultFont)
                                   : paragraph.runs.back().format;
        result.paragraphs.append(std::move(paragraph));
    }
    if (result.paragraphs.isEmpty())
        result.paragraphs.append(RtfParagraph{});
    return result;
}

std::unique_ptr<QTextDocument> documentForProperties(const StringMap &properties,
                                                     const QString &fallbackText, Source *source)
{
    std::unique_ptr<QTextDocument> result;
    Source from = Source::fallback;
    const auto rich = properties.constFind(PropertyKeys::richTextData);
    if (rich != properties.constEnd()) {
        // A value that is not strict base64, or bytes that Rtf::read refuses, leave the result
        // empty, and the plain-text sources below take over.
        if (const std::optional<QByteArray> bytes = decodeBase64Strictly(*rich)) {
            if (const std::optional<RtfDocument> rtf = Rtf::read(*bytes)) {
                result = toTextDocument(*rtf);
                from = Source::richTextData;
            }
        }
    }
    if (!result) {
        result = newDocument();
        const auto text = properties.constFind(PropertyKeys::text);
        if (text != properties.constEnd()) {
            result->setPlainText(*text);
            from = Source::text;
        } else {
            result->setPlainText(fallbackText);
        }
    }
    // `source` is optional; a null pointer only skips the report.
    if (source)
        *source = from;
    return result;
}

std::optional<QString> encodeRichTextData(const QTextDocument &document)
{
    const std::optional<QByteArray> rtf = Rtf::write(fromTextDocument(document));
    if (!rtf)
        return std::nullopt;
    // Base64 is plain ASCII, so the Latin-1 conversion keeps every character.
    return QString::fromLatin1(rtf->toBase64());
}

QString plainText(const QTextDocument &document)
{
    // The raw text keeps Qt's separators and no-break spaces; only the two separators are turned
    // into "\n". For example, paragraphs "a" and "b" give "a\nb".
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

std::optional<QByteArray> decodeBase64Strictly(QStringView text)
{
    // The upper bound is the encoded length of maxBytes bytes, rounded up to whole groups of four;
    // for 10 bytes it would be (10 + 2) / 3 * 4 = 16 characters.
    if (text.size() % 4 != 0 || text.size() > (Rtf::maxBytes + 2) / 3 * 4)
        return std::nullopt;
    qsizetype padding = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'=') {
            ++padding;
            continue;
        }
        const bool inAlphabet = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                                (u >= u'0' && u <= u'9') || u == u'+' || u == u'/';
        // Any alphabet character after an '=' is refused, so padding can only come at the end.
        if (!inAlphabet || padding > 0)
            return std::nullopt;
    }
    // Three or more pads are refused; "A===" fails here.
    if (padding > 2)
        return std::nullopt;
    // Qt's own decoder still aborts on errors, and a failed result converts to false.
    auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.decoded);
}

void useSceneUnits(QTextDocument &document)
{
    // 2835 dots per metre is 72 dots per inch once rounded.
    static QImage device = [] {
        // The image is never drawn on; it is used only for its resolution.
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    document.documentLayout()->setPaintDevice(&device);
    // Text already laid out keeps its old measures until it is laid out again.
    document.markContentsDirty(0, document.characterCount());
}

} // namespace RichText
