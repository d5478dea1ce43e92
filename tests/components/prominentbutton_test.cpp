/*
 * Tests that ProminentButton::apply fills a push button with the palette's Highlight colour, with
 * a white title, and keeps it as tall as an ordinary button beside it in the same layout. It also
 * tests that disabling the button lightens the fill. ButtonLook::of reads the fill and title
 * colour back from the button as shown.
 */
#include "common/buttonlook.h"

#include "components/prominentbutton.h"

#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

TEST(ProminentButton, FilledWithTheAccentBesideABorderedButtonOfTheSameHeight)
{
    // Two different accents show that the fill comes from the palette and is not a fixed colour.
    for (const QColor accent : {QColor(0x30, 0x8C, 0xC6), QColor(0x34, 0xC7, 0x59)}) {
        QWidget row;
        QPalette palette = row.palette();
        palette.setColor(QPalette::Highlight, accent);
        row.setPalette(palette);
        auto *layout = new QHBoxLayout(&row);
        auto *cancel = new QPushButton("Cancel");
        auto *update = new QPushButton("Update");
        layout->addWidget(cancel);
        layout->addWidget(update);
        // The button is styled after it joins the row, so it takes the row's palette with the
        // chosen accent.
        ProminentButton::apply(update);
        row.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));

        EXPECT_EQ(update->height(), cancel->height());
        const ButtonLook look = ButtonLook::of(update);
        EXPECT_EQ(look.fill, accent);
        EXPECT_TRUE(look.whiteTitle);

        // Disabled, it fades towards the background rather than keep inviting a click.
        update->setEnabled(false);
        const QColor faded = ButtonLook::of(update).fill;
        EXPECT_NE(faded, accent);
        // Lighter than the accent: the disabled fill moves towards a light background.
        EXPECT_GT(faded.lightness(), accent.lightness());
    }
}
