/*
 * Tests how RichTextAreaComponentView builds, keeps and draws its text document. It checks that
 * text is read from encoded "richTextData" first, then from "text", then left empty. The document
 * is rebuilt only when its identity properties change. The background is drawn according to its
 * style, and the text is inset and cut at the frame. A long text is laid out only as far as the
 * frame shows, and setInputs re-lays it when the frame grows.
 */
#include "componenttestsupport.h"

#include "components/richtextareacomponentview.h"
#include "platform/richtext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// "richTextData" of a text with one bold word.
QString richTextOf(const QString &text)
{
    // Builds a document whose whole text is bold and encodes it the same way the component stores
    // it, so the decoded document's first character should be bold.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(text, bold);
    return RichText::encodeRichTextData(document).value();
}

bool startsBold(const QTextDocument &document)
{
    // The cursor moves one character in because charFormat reports the format of the character
    // before the cursor.
    QTextCursor cursor(document.begin());
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

PlacedComponent textArea(StringMap properties, Size size = {200, 100})
{
    return componentOf(ComponentType::textArea, size, std::move(properties));
}

} // namespace

TEST(RichTextAreaView, ReadsRichTextThenTextThenNothing)
{
    const QString rich = richTextOf("Rich");
    QString broken = rich;
    // A newline inside the base64 makes the whole value unreadable, so the view falls back to
    // "text".
    broken.insert(8, '\n');
    const struct
    {
        const char *name;
        StringMap properties;
        QString shown;
        // Whether the first character is bold tells a decoded rich text apart from plain "text".
        bool bold;
    } cases[] = {
        {"rich text wins over text", {{"richTextData", rich}, {"text", "Plain"}}, "Rich", true},
        {"a line break in the base64",
         {{"richTextData", broken}, {"text", "Plain"}},
         "Plain",
         false},
        {"base64 of something else",
         {{"richTextData", QString::fromLatin1(QByteArray("not rtf").toBase64())},
          {"text", "Plain"}},
         "Plain",
         false},
        {"unreadable and no text", {{"richTextData", "%%%%"}}, "", false},
        {"nothing at all", {}, "", false},
    };
    for (const auto &c : cases) {
        RichTextAreaComponentView view(textArea(c.properties), false, false);
        EXPECT_EQ(RichText::plainText(view.document()), c.shown) << c.name;
        EXPECT_EQ(startsBold(view.document()), c.bold) << c.name;
    }
}

TEST(RichTextAreaView, RebuildsItsTextOnlyWhenItsIdentityChanges)
{
    // "text", "richTextData", "backgroundStyle" and the id decide whether the document is rebuilt.
    // Colour, size and other keys only update the kept document.
    const PlacedComponent original =
        textArea({{"text", "Hello"}, {"backgroundColor", "#FF0000"}, {"backgroundStyle", "solid"}});
    const struct
    {
        const char *name;
        std::function<void(PlacedComponent &)> change;
        bool rebuilt;
    } cases[] = {
        {"colour", [](PlacedComponent &c) { c.properties["backgroundColor"] = "#00FF00"; }, false},
        {"size",
         [](PlacedComponent &c) {
             c.size = {300, 50};
         },
         false},
        {"unrelated key", [](PlacedComponent &c) { c.properties["fontSize"] = "40"; }, false},
        {"text", [](PlacedComponent &c) { c.properties["text"] = "Bye"; }, true},
        {"rich text", [](PlacedComponent &c) { c.properties["richTextData"] = "AAAA"; }, true},
        {"style", [](PlacedComponent &c) { c.properties["backgroundStyle"] = "transparent"; },
         true},
        {"id", [](PlacedComponent &c) { c.id = QUuid::createUuid(); }, true},
    };
    for (const auto &c : cases) {
        RichTextAreaComponentView view(original, false, false);
        // Comparing document addresses tells a rebuilt document from a kept one.
        const QTextDocument *before = &view.document();
        PlacedComponent changed = original;
        c.change(changed);
        view.setInputs({.component = changed});
        EXPECT_EQ(&view.document() != before, c.rebuilt) << c.name;
        // Whatever was kept follows the new frame and colour.
        EXPECT_EQ(view.document().textWidth(), changed.size.width - 16) << c.name;
        EXPECT_EQ(view.backgroundColour(), QColor(changed.properties.value("backgroundColor")))
            << c.name;
    }
}

TEST(RichTextAreaView, BackgroundByStyle)
{
    const QColor red(255, 0, 0);
    const struct
    {
        const char *name;
        StringMap properties;
        // Only the exact style "transparent" leaves the background unfilled. "#12345", with five
        // digits, cannot be read and gives white.
        QColor inside;
    } cases[] = {
        {"solid red", {{"backgroundColor", "#FF0000"}}, red},
        {"transparent shows what lies beneath",
         {{"backgroundStyle", "transparent"}, {"backgroundColor", "#FF0000"}},
         Qt::white},
        {"any other style still fills the frame",
         {{"backgroundStyle", "Solid"}, {"backgroundColor", "#FF0000"}},
         red},
        {"a colour of no readable length is white", {{"backgroundColor", "#12345"}}, Qt::white},
    };
    for (const auto &c : cases) {
        RichTextAreaComponentView view(textArea(c.properties, {100, 60}), false, false);
        // The 100 × 60 frame drawn at 10, 10 covers pixels 10 to 109 across and 10 to 69 down, so
        // 60, 40 lies inside it and 5, 5 lies outside on the image's white.
        const QImage image = render(&view, {120, 80}, {10, 10});
        EXPECT_TRUE(near(pixel(image, 60, 40), c.inside)) << c.name;
        // Inside the frame, on the corner the rounded layer leaves out.
        EXPECT_TRUE(near(pixel(image, 10, 10), c.inside)) << c.name;
        EXPECT_TRUE(near(pixel(image, 5, 5), Qt::white)) << c.name;
    }
}

TEST(RichTextAreaView, TextStartsInsetAndIsCutAtTheFrame)
{
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += "Line of text\n";
    RichTextAreaComponentView view(
        textArea({{"text", lines}, {"backgroundStyle", "transparent"}}, {150, 80}), false, false);
    // The 150 × 80 frame at 20, 20 spans rows 20 to 99, so the ink's bottom row must be 99 if the
    // text is cut at the frame.
    const QImage image = render(&view, {200, 140}, {20, 20});
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // A left edge of 28 to 31 is 8 to 11 pixels inside the frame, and the top allows a little more
    // for the line's ascent.
    EXPECT_GE(ink.left(), 28);
    EXPECT_LE(ink.left(), 31);
    EXPECT_GE(ink.top(), 28);
    EXPECT_LE(ink.top(), 34);
    // Cut at the bottom edge, not scrolled or grown.
    EXPECT_EQ(ink.bottom(), 99);
    // Plain text is black.
    int darkest = 255;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    // Gray below 40 on the 0 to 255 scale counts as black after antialiasing.
    EXPECT_LT(darkest, 40);
}

// A text far longer than its frame is laid out only from its beginning, formatted as stored,
// and as far as the frame can show: a taller frame shows more of it, and the text that shows
// is the text's own beginning.
TEST(RichTextAreaView, LongTextIsLaidOutAsFarAsTheFrameShows)
{
    QString words;
    // Numbering the words makes each one distinct, so the startsWith checks prove that what shows
    // is the text's beginning and not some other part of it.
    for (int i = 0; words.size() < 200'000; ++i)
        words += QString::number(i) + u' ';
    const PlacedComponent small = textArea({{"richTextData", richTextOf(words)}}, {200, 100});
    RichTextAreaComponentView view(small, false, false);
    ASSERT_TRUE(view.isCut());
    const int shownSmall = view.document().characterCount();
    // Far fewer than the 200,000 stored characters are laid out for a 200 × 100 frame.
    EXPECT_LT(shownSmall, 20'000);
    EXPECT_TRUE(startsBold(view.document()));
    EXPECT_TRUE(words.startsWith(RichText::plainText(view.document())));
    // The layout goes somewhat past the frame's 100 pixels, so the cut falls below the visible
    // edge.
    EXPECT_GT(view.document().size().height(), 100);

    PlacedComponent taller = small;
    taller.size = {200, 1000};
    view.setInputs({.component = taller});
    ASSERT_TRUE(view.isCut());
    EXPECT_GT(view.document().characterCount(), shownSmall);
    EXPECT_GT(view.document().size().height(), 1000);
    EXPECT_TRUE(words.startsWith(RichText::plainText(view.document())));

    // A frame that shows all of it holds all of it.
    taller.size = {2000, 100'000};
    view.setInputs({.component = taller});
    EXPECT_FALSE(view.isCut());
    EXPECT_EQ(RichText::plainText(view.document()), words);
}
