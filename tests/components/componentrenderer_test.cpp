/*
 * Tests that the renderer asks a registry of per-kind factories for a content view, falls back to
 * a red-edged box when a kind has none, and applies rotation and opacity to the content view but
 * not to the selection outline. `SolidView` and `Registry` count constructions and preparations,
 * so the tests can tell which input changes rebuild the view and which only prepare it again.
 */
#include "componenttestsupport.h"

#include "components/componentrenderer.h"
#include "components/componentrendererregistry.h"
#include "components/unknowncomponentview.h"

#include <gtest/gtest.h>

namespace {

// A view that fills its frame with one colour and counts how it was built.
class SolidView : public ComponentView
{
public:
    explicit SolidView(const ComponentViewInputs &inputs) : ComponentView(inputs)
    {
        // This construction call counts as the first preparation; in the identity test, 3 is this
        // plus two `setInputs` calls.
        prepare(nullptr);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(frame(), Qt::black);
    }
    int prepared = 0;
    bool sawSelected = false;

protected:
    void prepare(const ComponentViewInputs *) override
    {
        ++prepared;
        // Latches true if any preparation saw a selected input; the rotation test expects it never
        // does.
        sawSelected = sawSelected || inputs().isSelected;
        setPaintBounds(frame());
    }
};

struct Registry
{
    ComponentRendererRegistry registry;
    int built = 0;
    Registry()
    {
        // Only shapes get a factory, so any other kind in this registry shows the fallback, as the
        // icon case at the end relies on.
        registry.factories[ComponentType::shape] = [this](const PlacedComponent &component,
                                                          bool isSelected, bool isPreviewMode,
                                                          ButtonActionCallback, bool,
                                                          TextChangedCallback,
                                                          EditingFinishedCallback) {
            ++built;
            return std::make_unique<SolidView>(ComponentViewInputs{
                .component = component, .isSelected = isSelected, .isPreviewMode = isPreviewMode});
        };
    }
};

} // namespace

TEST(ComponentRenderer, EveryKindHasAViewInTheSharedRegistry)
{
    for (ComponentType type : allCases<ComponentType>()) {
        ComponentRenderer renderer({.component = componentOf(type, {100, 50})});
        EXPECT_FALSE(renderer.isShowingFallback()) << rawValue(type).toStdString();
    }
    // The shared registry holds exactly ten factories.
    EXPECT_EQ(ComponentRendererRegistry::shared().factories.size(), 10u);
}

TEST(ComponentRenderer, AKindWithoutAViewShowsTheFallback)
{
    ComponentRendererRegistry empty;
    ComponentRenderer renderer({.component = componentOf(ComponentType::map, {300, 100})}, &empty);
    ASSERT_TRUE(renderer.isShowingFallback());
    const QImage image = render(&renderer, {300, 100});
    const QRect ink = inkBounds(image);
    EXPECT_TRUE(ink.isValid());
    EXPECT_TRUE(QRect(0, 0, 300, 100).contains(ink));
    // The box's top edge is a red line.
    for (int x = ink.left() + 1; x < ink.right(); ++x)
        EXPECT_TRUE(near(image.pixelColor(x, ink.top()), QColor(0xFF, 0x3B, 0x30), 60)) << x;
}

TEST(ComponentRenderer, TurnsAndFadesTheViewButNotTheOutline)
{
    Registry r;
    PlacedComponent component =
        componentOf(ComponentType::shape, {100, 40}, {{"rotation", "90"}, {"opacity", "0.5"}});
    ComponentRenderer renderer({.component = component, .isSelected = true}, &r.registry);
    auto *view = static_cast<SolidView *>(renderer.contentView());
    EXPECT_FALSE(view->sawSelected); // the kind's view never sees the selection
    EXPECT_EQ(view->rotation(), 90);
    EXPECT_EQ(view->opacity(), 0.5);

    const QImage image = render(&renderer, {200, 200}, {50, 50});
    // Turned a quarter about its centre (100, 70): the content now spans x 80..120, y 20..120.
    EXPECT_TRUE(near(pixel(image, 100, 30), QColor(127, 127, 127), 6));    // faded black
    EXPECT_TRUE(near(pixel(image, 50, 70), QColor(0x00, 0x7A, 0xFF), 60)); // upright outline edge
    EXPECT_EQ(image.pixel(70, 60), qRgb(255, 255, 255)); // inside the outline, outside the content

    struct Case
    {
        const char *rotation, *opacity;
        double expectedRotation, expectedOpacity;
    };
    // Expectations trace the parsing. Empty, " 45", "45deg" and "nan" leave rotation at 0, and
    // "450" becomes 90. Opacity clamps 1.5 to 1 and -1 to 0, while "x", "inf" and empty give 1.
    const Case cases[] = {{"", "", 0, 1},      {" 45", "1.5", 0, 1}, {"45deg", "-1", 0, 0},
                          {"450", "0", 90, 0}, {"-90", "x", -90, 1}, {"nan", "inf", 0, 1}};
    for (const Case &c : cases) {
        component.properties = {{"rotation", c.rotation}, {"opacity", c.opacity}};
        renderer.setInputs({.component = component});
        EXPECT_EQ(view->rotation(), c.expectedRotation) << c.rotation;
        EXPECT_EQ(view->opacity(), c.expectedOpacity) << c.opacity;
    }
}

// A new size, selection or editing flag only prepares the existing view again, so it is built once
// and prepared three times. Preview mode rebuilds it, and a kind without a factory switches to the
// fallback.
TEST(ComponentRenderer, BuildsTheViewAgainOnlyWhenItsIdentityChanges)
{
    Registry r;
    PlacedComponent component = componentOf(ComponentType::shape, {10, 10});
    ComponentRenderer renderer({.component = component}, &r.registry);
    ComponentView *first = renderer.contentView();
    component.size = {20, 20};
    renderer.setInputs({.component = component, .isSelected = true});
    renderer.setInputs({.component = component, .isEditing = true});
    EXPECT_EQ(renderer.contentView(), first);
    EXPECT_EQ(r.built, 1);
    EXPECT_EQ(static_cast<SolidView *>(first)->prepared, 3);
    renderer.setInputs({.component = component, .isPreviewMode = true});
    EXPECT_EQ(r.built, 2);
    component.componentType = ComponentType::icon;
    renderer.setInputs({.component = component, .isPreviewMode = true});
    EXPECT_TRUE(renderer.isShowingFallback());
}
