/*
 * Tests the component library palette: its cards cover every component kind in declaration order,
 * each with a display name and a "Drag to add" tooltip, and each card's drag data is the kind's
 * raw value as plain text. The layout tests check the column count for a given grid width, the
 * frames of cards in one and two columns with 12-pixel gaps, the minimum size, the scroll area
 * below the header, and the per-kind symbols. Each layout test first builds a shown, resized
 * palette through `paletteAt` and then reads card frames with `cardFrames`.
 */
#include "editor/componentcard.h"
#include "editor/componentlibrarypaletteview.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The palette shown at `size`, laid out.
std::unique_ptr<ComponentLibraryPaletteView> paletteAt(QSize size)
{
    auto palette = std::make_unique<ComponentLibraryPaletteView>();
    palette->resize(size);
    palette->show();
    // Handles the pending show and resize events so that the layout has run; without this, frames
    // read afterwards could still be at their initial positions.
    QCoreApplication::processEvents();
    return palette;
}

// The cards' frames in the palette's coordinates.
QList<QRect> cardFrames(const ComponentLibraryPaletteView &palette)
{
    QList<QRect> frames;
    for (const ComponentCard *card : palette.cards())
        frames.append(QRect(card->mapTo(&palette, QPoint()), card->size()));
    return frames;
}

} // namespace

TEST(ComponentLibraryPalette, OffersEveryKindInDeclarationOrderWithItsNameAndHelpTag)
{
    const struct
    {
        ComponentType type;
        QString name;
    } expected[] = {
        {ComponentType::image, "Image"},   {ComponentType::title, "Title"},
        {ComponentType::label, "Label"},   {ComponentType::textArea, "Text Area"},
        {ComponentType::button, "Button"}, {ComponentType::webView, "Web View"},
        {ComponentType::video, "Video"},   {ComponentType::shape, "Shape"},
        {ComponentType::icon, "Icon"},     {ComponentType::map, "Map"},
    };
    ComponentLibraryPaletteView palette;
    const QList<ComponentCard *> cards = palette.cards();
    // ASSERT, not EXPECT, so that the loop below never indexes past the last card when there are
    // fewer cards than kinds.
    ASSERT_EQ(cards.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(cards[i]->componentType(), expected[i].type);
        EXPECT_EQ(displayName(cards[i]->componentType()), expected[i].name);
        EXPECT_EQ(cards[i]->toolTip(), "Drag to add " + expected[i].name);
    }
}

TEST(ComponentLibraryPalette, CardDragCarriesExactlyTheRawValueAsPlainText)
{
    const struct
    {
        ComponentType type;
        const char *payload;
    } cases[] = {
        {ComponentType::image, "Image"},   {ComponentType::title, "Title"},
        {ComponentType::label, "Label"},   {ComponentType::textArea, "Text Area"},
        {ComponentType::button, "Button"}, {ComponentType::webView, "Web View"},
        {ComponentType::video, "Video"},   {ComponentType::shape, "Shape"},
        {ComponentType::icon, "Icon"},     {ComponentType::map, "Map"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload);
        const ComponentCard card(c.type);
        const std::unique_ptr<QMimeData> data = card.makeMimeData();
        ASSERT_NE(data, nullptr);
        // Only one format is allowed: any extra entry would make the list differ from the single
        // "text/plain".
        EXPECT_EQ(data->formats(), QStringList{"text/plain"});
        EXPECT_EQ(data->data("text/plain"), QByteArray(c.payload));
        // Parsing the text back must give the same kind, so the payload and the kind round-trip.
        EXPECT_EQ(enumFromRawValue<ComponentType>(data->text()), c.type);
    }
}

TEST(ComponentLibraryPalette, FitsAsManyColumnsOfAtLeast160AsTheGridWidthAllows)
{
    const struct
    {
        double gridWidth;
        int columns;
    } cases[] = {
        {0, 1}, {100, 1}, {178.4, 1}, {331.9, 1}, {332, 2}, {503, 2}, {504, 3}, {676, 4}, {-5, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gridWidth);
        EXPECT_EQ(ComponentLibraryPaletteView::columnCount(c.gridWidth), c.columns);
    }
}

TEST(ComponentLibraryPalette, IdealSizeShowsOneColumnOfFullWidthCards)
{
    ComponentLibraryPaletteView sized;
    EXPECT_EQ(sized.sizeHint(), QSize(202, 698));

    const auto palette = paletteAt(QSize(202, 698));
    EXPECT_EQ(palette->columnCount(), 1);
    const QList<QRect> frames = cardFrames(*palette);
    for (qsizetype i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].left(), frames[0].left());
        EXPECT_EQ(frames[i].width(), frames[0].width());
        // `bottom()` is inclusive, hence the +1 before the 12-pixel gap.
        EXPECT_EQ(frames[i].top(), frames[i - 1].bottom() + 1 + 12) << i;
    }
    // The cards fill the grid between its 12-pixel paddings.
    const QWidget *grid = palette->cards().constFirst()->parentWidget();
    EXPECT_EQ(frames[0].left(), 12);
    // The card width is the grid width minus both 12-pixel paddings.
    EXPECT_EQ(palette->cards().constFirst()->width(), grid->width() - 24);
}

TEST(ComponentLibraryPalette, TwoColumnsFromA332PixelGridFilledRowByRow)
{
    // Tall enough that no scroll bar takes width: the grid is the palette's width.
    const auto narrow = paletteAt(QSize(355, 900));
    // 355 − 24 of padding leaves 331, one short of the 332 needed for two columns; at 356 the grid
    // has exactly 332.
    EXPECT_EQ(narrow->columnCount(), 1);

    const auto palette = paletteAt(QSize(356, 900));
    ASSERT_EQ(palette->cards().constFirst()->parentWidget()->width(), 356);
    EXPECT_EQ(palette->columnCount(), 2);
    const QList<QRect> frames = cardFrames(*palette);
    for (qsizetype i = 0; i + 1 < frames.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i + 1].top(), frames[i].top());
        // The right card starts 12 pixels after the left card's last column.
        EXPECT_EQ(frames[i + 1].left(), frames[i].right() + 1 + 12);
        // At 332 pixels, two 160-wide cards and one 12-pixel gap fill the width exactly.
        EXPECT_EQ(frames[i].width(), 160);
        EXPECT_EQ(frames[i + 1].width(), 160);
        if (i > 0) {
            EXPECT_EQ(frames[i].top(), frames[i - 1].bottom() + 1 + 12);
        }
    }
}

TEST(ComponentLibraryPalette, NeverSmallerThanItsMinimumAndScrollsBelowTheHeader)
{
    const auto palette = paletteAt(QSize(100, 100));
    EXPECT_EQ(palette->minimumSize(), QSize(202, 150));
    // The requested 100 × 100 is overridden: the palette is held at its minimum.
    EXPECT_EQ(palette->size(), QSize(202, 150));

    const QScrollArea *scroll = palette->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // A positive maximum means the cards are taller than the part left at 150 pixels high, so that
    // part scrolls.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // The header sits above the scrolling part, not inside it.
    EXPECT_GT(scroll->y(), 0);
    EXPECT_EQ(palette->cards().constFirst()->parentWidget(), scroll->widget());
}

TEST(ComponentLibraryPalette, CardsDrawTheirKindsSymbol)
{
    // The symbol's square at the card's leading edge, as drawn.
    const auto symbolOf = [](ComponentType type) {
        ComponentCard card(type);
        card.resize(200, 52);
        // Crops the 28-pixel square at (12, 12), where the symbol is drawn; equal images mean two
        // kinds share a symbol.
        return card.grab().toImage().copy(12, 12, 28, 28);
    };
    const QImage title = symbolOf(ComponentType::title);
    EXPECT_EQ(symbolOf(ComponentType::label), title);
    EXPECT_EQ(symbolOf(ComponentType::textArea), title);
    EXPECT_NE(symbolOf(ComponentType::image), title);
    EXPECT_NE(symbolOf(ComponentType::map), symbolOf(ComponentType::shape));
}
