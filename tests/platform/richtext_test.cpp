/*
 * Tests how RichText converts between QTextDocument and stored properties. A document is stored as
 * base64 of ASCII RTF under "richTextData". `documentForProperties` reads readable rich text
 * first, then "text", then a fallback string, and reports which one through Source. Round trips
 * check every toolbar attribute, indents (steps written as half-inch margins, read back in
 * points), non-ASCII characters, empty-line sizes and the default font. Other tests pin strict
 * base64 reading, layout deferred until a width is given, and read documents laid out in points as
 * scene units.
 */
#include "platform/richtext.h"
#include "platform/rtfcodec.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the editing sheet starts from: a few paragraphs in Helvetica 12.
std::unique_ptr<QTextDocument> sampleDocument()
{
    auto document = std::make_unique<QTextDocument>();
    // One indent step is 36 points, so the indent cases expect steps to come back as left margin:
    // 2 steps give 72, and 1 step plus 4 gives 40.
    document->setIndentWidth(36);
    QTextCharFormat format;
    format.setFontFamilies({"Helvetica"});
    format.setFontPointSize(12);
    QTextCursor cursor(document.get());
    // Also sets the paragraph's own character format, which governs an empty paragraph, so the
    // baseline is Helvetica 12 throughout.
    cursor.setBlockCharFormat(format);
    cursor.insertText("Before ", format);
    cursor.insertText("middle", format);
    cursor.insertText(" after", format);
    cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText("Second paragraph", format);
    return document;
}

// The text stored for `document` and read back by the text area's reading rule.
std::unique_ptr<QTextDocument> storedAndReadBack(const QTextDocument &document,
                                                 RichText::Source *source = nullptr)
{
    // If encoding fails, the empty value does not read as rich text. The result then comes from
    // "text" and reads "plain", which makes the failure visible.
    const std::optional<QString> encoded = RichText::encodeRichTextData(document);
    EXPECT_TRUE(encoded);
    return RichText::documentForProperties(
        {{"richTextData", encoded.value_or(QString())}, {"text", "plain"}}, {}, source);
}

QTextCharFormat formatOfWord(const QTextDocument &document, const QString &word)
{
    QTextCursor cursor = document.find(word);
    // An empty match gives a null cursor; the failure is recorded and a default format is
    // returned.
    EXPECT_FALSE(cursor.isNull()) << word.toStdString();
    // The cursor's format is that of the character before its position.
    cursor.setPosition(cursor.selectionEnd());
    return cursor.charFormat();
}

} // namespace

// Everything the editing toolbar sets survives storing and reading back.
TEST(RichText, KeepsEveryToolbarAttribute)
{
    using CharCheck = std::function<bool(const QTextCharFormat &)>;
    using BlockCheck = std::function<bool(const QTextBlockFormat &)>;
    struct Case
    {
        const char *name;
        QTextCharFormat charFormat;   // merged into "middle"
        QTextBlockFormat blockFormat; // merged into the first paragraph
        CharCheck charCheck;
        BlockCheck blockCheck;
    };
    // `chars` and `block` build a format from a setter lambda, so each case sets only what it
    // tests. `anyBlock` and `anyChars` accept anything for the side not under test.
    auto chars = [](auto set) {
        QTextCharFormat f;
        set(f);
        return f;
    };
    auto block = [](auto set) {
        QTextBlockFormat f;
        set(f);
        return f;
    };
    const auto anyBlock = [](const QTextBlockFormat &) { return true; };
    const auto anyChars = [](const QTextCharFormat &) { return true; };
    // The last indent case worked through: 36.0501 points is 721.002 twentieths of a point, which
    // comes back as 721/20 = 36.05.
    const Case cases[] = {
        {"family as set, not as installed",
         chars([](auto &f) { f.setFontFamilies({"Times"}); }),
         {},
         [](auto &f) { return f.fontFamilies().toStringList() == QStringList{"Times"}; },
         anyBlock},
        {"family with spaces and non-ASCII",
         chars([](auto &f) { f.setFontFamilies({QString::fromUtf8("Noto Sans CJK 日本")}); }),
         {},
         [](auto &f) {
             return f.fontFamilies().toStringList().value(0) ==
                    QString::fromUtf8("Noto Sans CJK 日本");
         },
         anyBlock},
        {"size",
         chars([](auto &f) { f.setFontPointSize(36); }),
         {},
         [](auto &f) { return f.fontPointSize() == 36; },
         anyBlock},
        {"half-point size",
         chars([](auto &f) { f.setFontPointSize(10.5); }),
         {},
         [](auto &f) { return f.fontPointSize() == 10.5; },
         anyBlock},
        {"bold",
         chars([](auto &f) { f.setFontWeight(QFont::Bold); }),
         {},
         [](auto &f) { return f.fontWeight() == QFont::Bold; },
         anyBlock},
        {"italic",
         chars([](auto &f) { f.setFontItalic(true); }),
         {},
         [](auto &f) { return f.fontItalic(); },
         anyBlock},
        {"underline",
         chars([](auto &f) { f.setFontUnderline(true); }),
         {},
         [](auto &f) { return f.fontUnderline(); },
         anyBlock},
        {"strikethrough",
         chars([](auto &f) { f.setFontStrikeOut(true); }),
         {},
         [](auto &f) { return f.fontStrikeOut(); },
         anyBlock},
        {"colour",
         chars([](auto &f) { f.setForeground(QColor(0x12, 0x34, 0x56)); }),
         {},
         [](auto &f) { return f.foreground().color() == QColor(0x12, 0x34, 0x56); },
         anyBlock},
        {"superscript",
         chars([](auto &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }),
         {},
         [](auto &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; },
         anyBlock},
        {"everything at once",
         chars([](auto &f) {
             f.setFontFamilies({"Courier"});
             f.setFontPointSize(18);
             f.setFontWeight(QFont::Bold);
             f.setFontItalic(true);
             f.setFontUnderline(true);
             f.setFontStrikeOut(true);
             f.setForeground(QColor(Qt::red));
             f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
         }),
         {},
         [](auto &f) {
             return f.fontFamilies().toStringList() == QStringList{"Courier"} &&
                    f.fontPointSize() == 18 && f.fontWeight() == QFont::Bold && f.fontItalic() &&
                    f.fontUnderline() && f.fontStrikeOut() &&
                    f.foreground().color() == QColor(Qt::red) &&
                    f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
         },
         anyBlock},
        {"centred",
         {},
         block([](auto &f) { f.setAlignment(Qt::AlignHCenter); }),
         anyChars,
         [](auto &f) { return f.alignment() == Qt::AlignHCenter; }},
        {"right",
         {},
         block([](auto &f) { f.setAlignment(Qt::AlignRight); }),
         anyChars,
         [](auto &f) { return f.alignment() == Qt::AlignRight; }},
        {"justified",
         {},
         block([](auto &f) { f.setAlignment(Qt::AlignJustify); }),
         anyChars,
         [](auto &f) { return f.alignment() == Qt::AlignJustify; }},
        {"indented two steps",
         {},
         block([](auto &f) { f.setIndent(2); }),
         anyChars,
         [](auto &f) { return f.indent() == 0 && f.leftMargin() == 72; }},
        {"indented by a margin",
         {},
         block([](auto &f) { f.setLeftMargin(40); }),
         anyChars,
         [](auto &f) { return f.indent() == 0 && f.leftMargin() == 40; }},
        {"indented by steps and a margin",
         {},
         block([](auto &f) {
             f.setIndent(1);
             f.setLeftMargin(4);
         }),
         anyChars,
         [](auto &f) { return f.indent() == 0 && f.leftMargin() == 40; }},
        {"indented off the twip grid",
         {},
         block([](auto &f) { f.setLeftMargin(36.0501); }),
         anyChars,
         [](auto &f) { return f.indent() == 0 && qAbs(f.leftMargin() - 36.05) < 1e-9; }},
    };
    // A baseline. Each case must write something different from it, which shows its attribute
    // reached the written form at all.
    const std::unique_ptr<QTextDocument> plain = sampleDocument();
    const RtfDocument unformatted = RichText::fromTextDocument(*plain);
    for (const Case &c : cases) {
        const std::unique_ptr<QTextDocument> document = sampleDocument();
        QTextCursor cursor = document->find("middle");
        // Merging an empty format changes nothing, so each case affects only the side it sets.
        cursor.mergeCharFormat(c.charFormat);
        // The merge applies to the block holding the cursor, the first paragraph.
        cursor.mergeBlockFormat(c.blockFormat);
        const RtfDocument written = RichText::fromTextDocument(*document);
        EXPECT_NE(written, unformatted) << c.name;

        // Value-initialised, so the check shows the reader set it.
        RichText::Source source{};
        const std::unique_ptr<QTextDocument> read = storedAndReadBack(*document, &source);
        EXPECT_EQ(source, RichText::Source::richTextData) << c.name;
        // Formatting must not change the text itself.
        EXPECT_EQ(RichText::plainText(*read), RichText::plainText(*document)) << c.name;
        EXPECT_TRUE(c.charCheck(formatOfWord(*read, "middle"))) << c.name;
        EXPECT_TRUE(c.blockCheck(read->begin().blockFormat())) << c.name;
        // The rest keeps its own format, and a second round changes nothing.
        EXPECT_EQ(formatOfWord(*read, "after").fontPointSize(), 12) << c.name;
        // Writing the read document must reproduce `written` exactly: reading loses nothing that
        // writing emits.
        EXPECT_EQ(RichText::fromTextDocument(*read), written) << c.name;
    }
}

TEST(RichText, WritesIndentStepsAsHalfInches)
{
    const std::unique_ptr<QTextDocument> document = sampleDocument();
    // A fresh cursor sits in the first paragraph; the second merge applies after moving to the
    // next paragraph.
    QTextCursor cursor(document.get());
    QTextBlockFormat format;
    format.setIndent(1);
    cursor.mergeBlockFormat(format);
    cursor.movePosition(QTextCursor::NextBlock);
    format.setIndent(3);
    cursor.mergeBlockFormat(format);

    const std::optional<QString> encoded = RichText::encodeRichTextData(*document);
    ASSERT_TRUE(encoded);
    // The stored value is base64 of RTF bytes.
    const QByteArray rtf = QByteArray::fromBase64(encoded->toLatin1());
    // One step is 36 points times 20 twips per point = 720, and three steps give 2160. The
    // trailing space ends the control word, so a longer number would not match.
    EXPECT_TRUE(rtf.contains("\\li720 ")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\li2160 ")) << rtf.toStdString();
}

// A stored indent stands as many scene units beside its text as it has points, as it does for
// the player.
TEST(RichText, IndentsMeasurePointsBesideTheText)
{
    RtfDocument rtf;
    // Cleared so that only the three paragraphs built here exist.
    rtf.paragraphs.clear();
    for (const double indent : {0.0, 36.0, 90.0}) {
        RtfParagraph paragraph;
        // Left indents of 0, 36 and 90 points.
        paragraph.leftIndent = indent;
        paragraph.runs.append(RtfRun{"Text", {}});
        rtf.paragraphs.append(paragraph);
    }
    const std::unique_ptr<QTextDocument> document = RichText::toTextDocument(rtf);
    // A read document is laid out once it is given the width it is shown at.
    document->setTextWidth(400);
    // size() runs the layout, so each block has a first line to measure.
    document->size();
    const auto lineStart = [&](int block) {
        // Where the first line starts, which includes the document margin. The differences below
        // cancel that margin.
        return document->findBlockByNumber(block).layout()->lineAt(0).x();
    };
    EXPECT_NEAR(lineStart(1) - lineStart(0), 36, 0.5);
    EXPECT_NEAR(lineStart(2) - lineStart(0), 90, 0.5);
    // Writing back gives 90 exactly, with no rounding drift.
    EXPECT_EQ(RichText::fromTextDocument(*document).paragraphs.value(2).leftIndent, 90);
}

TEST(RichText, KeepsNonAsciiCharactersAndSpecialSpaces)
{
    // Mixes accented Latin, CJK, an emoji, an emoji with a skin-tone modifier, a no-break space, a
    // line separator (U+2028), a tab, and RTF's special backslash and braces.
    const QString text = QString::fromUtf8("é ß € 中文字 😀 👍🏽 a") + QChar(0xA0) +
                         "b" + QChar(0x2028) + "c\td\\{}";
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(text);
    cursor.insertBlock();
    cursor.insertText(QString::fromUtf8("second ✓"));

    const std::optional<QString> encoded = RichText::encodeRichTextData(document);
    ASSERT_TRUE(encoded);
    // One line of the standard alphabet, and pure ASCII RTF inside.
    EXPECT_TRUE(RichText::decodeBase64Strictly(*encoded));
    const QByteArray rtf = QByteArray::fromBase64(encoded->toLatin1());
    // Every byte is below 0x80.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")) << "😀 as a surrogate pair";

    const std::unique_ptr<QTextDocument> read =
        RichText::documentForProperties({{"richTextData", *encoded}});
    const QString expected = text + "\n" + QString::fromUtf8("second ✓");
    // plainText reports the line separator as a line break.
    EXPECT_EQ(RichText::plainText(*read), QString(expected).replace(QChar(0x2028), u'\n'));
    // The first block's text still holds U+2028, so the separator stays inside the first paragraph
    // instead of splitting it.
    EXPECT_EQ(read->begin().text(), text);
    // The stored "text" keeps the no-break space that toPlainText() would turn into a space.
    EXPECT_TRUE(RichText::plainText(document).contains(QChar(0xA0)));
}

TEST(RichText, KeepsTheSizeOfEmptyLinesAndTheDocumentDefaultFont)
{
    QTextDocument document;
    // The document default is Helvetica 15, and the first text carries no explicit format.
    QFont font("Helvetica");
    font.setPointSizeF(15);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    cursor.insertText("default font");
    QTextCharFormat big;
    big.setFontPointSize(40);
    // The second paragraph is empty with a 40-point format; the third is plain.
    cursor.insertBlock(QTextBlockFormat(), big);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText("after");

    const std::unique_ptr<QTextDocument> read = storedAndReadBack(document);
    // The empty 40-point paragraph must survive as its own block.
    ASSERT_EQ(read->blockCount(), 3);
    // Unset attributes are written as the default font had them.
    const QTextCharFormat first = read->begin().begin().fragment().charFormat();
    EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{"Helvetica"});
    EXPECT_EQ(first.fontPointSize(), 15);
    // The empty paragraph keeps its own 40-point size, which sets the height of that empty line.
    EXPECT_EQ(read->begin().next().charFormat().fontPointSize(), 40);
}

TEST(RichText, ReadingRulePrefersReadableRichTextThenTextThenFallback)
{
    const std::unique_ptr<QTextDocument> sample = sampleDocument();
    // value() throws if encoding fails.
    const QString valid = RichText::encodeRichTextData(*sample).value();
    // `notRtf` is valid base64 that is not RTF; `truncatedRtf` begins like RTF but has no closing
    // brace.
    const QString notRtf = QString::fromLatin1(QByteArray("just some text").toBase64());
    const QString truncatedRtf = QString::fromLatin1(QByteArray("{\\rtf1 abc").toBase64());
    // The sample's plain text, with its two paragraphs joined by a line break.
    const QString richText = "Before middle after\nSecond paragraph";

    using Source = RichText::Source;
    struct Case
    {
        const char *name;
        StringMap properties;
        Source source;
        QString text;
    };
    // Any break, blank, non-alphabet or non-ASCII character, misplaced or excess padding, or a
    // length that is not a multiple of four rejects the whole value, and reading falls to "text".
    // A 12-character value needs no padding and reads as rich text.
    const Case cases[] = {
        {"rich text wins over text",
         {{"richTextData", valid}, {"text", "other"}},
         Source::richTextData,
         richText},
        {"rich text alone", {{"richTextData", valid}}, Source::richTextData, richText},
        {"line break inserted",
         {{"richTextData", valid.left(8) + "\n" + valid.mid(8)}, {"text", "t"}},
         Source::text,
         "t"},
        {"trailing line break",
         {{"richTextData", valid + "\r\n"}, {"text", "t"}},
         Source::text,
         "t"},
        {"space inside",
         {{"richTextData", valid.left(4) + " " + valid.mid(4)}, {"text", "t"}},
         Source::text,
         "t"},
        {"character outside the alphabet",
         {{"richTextData", "*" + valid.mid(1)}, {"text", "t"}},
         Source::text,
         "t"},
        {"URL-safe alphabet",
         {{"richTextData", "-_" + valid.mid(2)}, {"text", "t"}},
         Source::text,
         "t"},
        {"non-ASCII character",
         {{"richTextData", QString::fromUtf8("é") + valid.mid(1)}, {"text", "t"}},
         Source::text,
         "t"},
        {"padding in the middle",
         {{"richTextData", "QQ==" + valid}, {"text", "t"}},
         Source::text,
         "t"},
        {"three padding characters", {{"richTextData", "Q==="}, {"text", "t"}}, Source::text, "t"},
        {"length not a multiple of four",
         {{"richTextData", valid.left(valid.size() - 1)}, {"text", "t"}},
         Source::text,
         "t"},
        {"no padding needed",
         {{"richTextData", "e1xydGYxIGF9"}, {"text", "t"}},
         Source::richTextData,
         "a"},
        {"empty value", {{"richTextData", ""}, {"text", "t"}}, Source::text, "t"},
        {"base64 of something else", {{"richTextData", notRtf}, {"text", "t"}}, Source::text, "t"},
        {"RTF that does not read",
         {{"richTextData", truncatedRtf}, {"text", "t"}},
         Source::text,
         "t"},
        {"text alone, empty", {{"text", ""}}, Source::text, ""},
        {"text keeps line breaks", {{"text", "a\nb"}}, Source::text, "a\nb"},
        {"unreadable rich text without text",
         {{"richTextData", "!"}},
         Source::fallback,
         "Type here..."},
        {"empty map", {}, Source::fallback, "Type here..."},
    };
    for (const Case &c : cases) {
        Source source{};
        const std::unique_ptr<QTextDocument> document =
            RichText::documentForProperties(c.properties, "Type here...", &source);
        EXPECT_EQ(source, c.source) << c.name;
        EXPECT_EQ(RichText::plainText(*document), c.text) << c.name;
    }
}

TEST(RichText, ReadTextIsLaidOutOnlyOnceGivenAWidth)
{
    // A long paragraph, shaped whole on one unwrapped line, would cost seconds before anyone has
    // said how wide it is shown.
    QTextDocument source;
    // 20,000 repeats of five characters make a single paragraph of 100,000 characters.
    source.setPlainText(QStringLiteral("word ").repeated(20'000));
    const std::unique_ptr<QTextDocument> read = storedAndReadBack(source);
    // No lines yet: reading alone did not lay the paragraph out.
    EXPECT_EQ(read->firstBlock().layout()->lineCount(), 0);
    read->setTextWidth(300);
    // size() forces the layout at the 300-unit width.
    read->size();
    EXPECT_GT(read->firstBlock().layout()->lineCount(), 100);
}

TEST(RichText, LaysOutPointsAsSceneUnits)
{
    QTextDocument source;
    QTextCharFormat format;
    format.setFontFamilies({"DejaVu Sans"});
    format.setFontPointSize(72);
    QTextCursor(&source).insertText("X", format);

    // One line of 72-point text is about 72 units high; at the screen's 96 dpi it would be
    // over 96.
    auto expectSceneUnits = [](QTextDocument &document) {
        // No margin, so the height is the line alone; a width of 1000 keeps "X" on one line.
        document.setDocumentMargin(0);
        document.setTextWidth(1000);
        EXPECT_GE(document.size().height(), 72);
        EXPECT_LT(document.size().height(), 90);
    };
    // A document read from storage must already use scene units.
    expectSceneUnits(*storedAndReadBack(source));

    source.setDocumentMargin(0);
    // Before conversion the same text lays out taller than 96.
    ASSERT_GT(source.size().height(), 96) << "laid out at the screen's resolution first";
    // Converts the existing document in place, after which the same bounds must hold.
    RichText::useSceneUnits(source);
    expectSceneUnits(source);
}
