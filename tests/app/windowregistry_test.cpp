#include "app/windowregistry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <map>

namespace {

// A registry with two palettes whose content counts how often it is made.
struct Palettes
{
    WindowRegistry registry;
    std::map<QString, int> made;

    explicit Palettes(Qt::Corner corner = Qt::TopLeftCorner)
    {
        for (const char *id : {"componentLibrary", "screens"})
            registry.registerScene({.id = id,
                                    .title = QString(id).toUpper(),
                                    .defaultSize = QSize(280, 300),
                                    .defaultCorner = corner,
                                    .makeContent = [this, id] {
                                        ++made[id];
                                        return new QLabel(id);
                                    }});
    }
};

} // namespace

TEST(WindowRegistry, MakesEachWindowOnceOnFirstOpenAndKeepsCreationOrder)
{
    Palettes palettes;
    EXPECT_TRUE(palettes.registry.windows().isEmpty());
    EXPECT_EQ(palettes.registry.window("screens"), nullptr);
    EXPECT_TRUE(palettes.made.empty());

    QWidget *screens = palettes.registry.open("screens");
    QWidget *library = palettes.registry.open("componentLibrary");
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(palettes.registry.open("screens"), screens);
    EXPECT_EQ(palettes.registry.window("screens"), screens);
    EXPECT_EQ(palettes.registry.window("componentLibrary"), library);
    EXPECT_EQ(palettes.registry.windows(), (QList<QWidget *>{screens, library}));
    EXPECT_EQ(palettes.made, (std::map<QString, int>{{"componentLibrary", 1}, {"screens", 1}}));

    EXPECT_EQ(screens->objectName(), "screens");
    EXPECT_EQ(screens->windowTitle(), "SCREENS");
    EXPECT_TRUE(screens->isWindow());
    EXPECT_EQ(screens->windowType(), Qt::Tool);
    EXPECT_TRUE(screens->isVisible());
    const QLabel *content = screens->findChild<QLabel *>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), "screens");
}

TEST(WindowRegistry, ClosingHidesAndOpeningShowsTheSameWindowAgain)
{
    Palettes palettes;
    QPointer<QWidget> library = palettes.registry.open("componentLibrary");
    ASSERT_TRUE(library);

    EXPECT_TRUE(library->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(library);
    EXPECT_FALSE(library->isVisible());
    EXPECT_EQ(palettes.registry.window("componentLibrary"), library);

    EXPECT_EQ(palettes.registry.open("componentLibrary"), library);
    EXPECT_TRUE(library->isVisible());
    EXPECT_EQ(palettes.made["componentLibrary"], 1);
}

TEST(WindowRegistry, UnknownIdMakesNothing)
{
    Palettes palettes;
    EXPECT_FALSE(palettes.registry.hasScene("inspector"));
    EXPECT_EQ(palettes.registry.open("inspector"), nullptr);
    EXPECT_EQ(palettes.registry.window("inspector"), nullptr);
    // Identifiers match exactly.
    EXPECT_EQ(palettes.registry.open("Screens"), nullptr);
    EXPECT_TRUE(palettes.registry.windows().isEmpty());
}

TEST(WindowRegistry, StartsAtItsDefaultSizeInItsCornerOfTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(280, 300);
    const struct
    {
        Qt::Corner corner;
        QPoint topLeft;
    } cases[] = {
        {Qt::TopLeftCorner, area.topLeft()},
        {Qt::TopRightCorner, QPoint(area.right() + 1 - size.width(), area.top())},
        {Qt::BottomLeftCorner, QPoint(area.left(), area.bottom() + 1 - size.height())},
        {Qt::BottomRightCorner,
         QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.corner));
        Palettes palettes(c.corner);
        const QWidget *window = palettes.registry.open("screens");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), size);
        EXPECT_EQ(window->pos(), c.topLeft);
    }
}

TEST(WindowRegistry, AWindowDeletedElsewhereIsMadeAgain)
{
    Palettes palettes;
    QWidget *library = palettes.registry.open("componentLibrary");
    QWidget *screens = palettes.registry.open("screens");
    delete library;
    EXPECT_EQ(palettes.registry.window("componentLibrary"), nullptr);
    EXPECT_EQ(palettes.registry.windows(), QList<QWidget *>{screens});

    QWidget *again = palettes.registry.open("componentLibrary");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(palettes.made["componentLibrary"], 2);
    EXPECT_EQ(palettes.registry.windows(), (QList<QWidget *>{screens, again}));
}
