/*
 * Tests the title, label and button component views. The tests cover their default drawing, how
 * each style property is parsed or falls back, the dashed marker for blank text, in-place editing
 * through a line field, and which action strings a button click produces in the preview. Callbacks
 * builds a view's inputs and records the texts, edit ends and actions the view reports through
 * them. Window places an item in a shown, active graphics view so its field can take focus and
 * real mouse clicks reach it. Drawing is checked on rendered images through the component test
 * support helpers.
 */
#include "componenttestsupport.h"

#include "components/buttoncomponentview.h"
#include "components/platformstyle.h"
#include "components/textlinecomponentview.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what a view reports through its callbacks.
struct Callbacks
{
    // Each text the field reports, in order, including the stored text put in when editing starts.
    QStringList texts;
    // Counts the reports that an edit has finished.
    int finished = 0;
    QStringList actions;

    // Builds the inputs positionally. Setting editing shows the in-place field, and setting
    // preview makes clicks produce actions. Each callback appends to its list or bumps its count.
    ComponentViewInputs inputs(const PlacedComponent &component, bool editing = false,
                               bool preview = false)
    {
        return {component,
                false,
                preview,
                [this](const QString &action) { actions << action; },
                editing,
                [this](const QString &text) { texts << text; },
                [this] { ++finished; }};
    }
};

// A shown, active window holding `item`, so that the in-place field can take the focus.
struct Window
{
    QGraphicsScene scene{0, 0, 400, 300};
    QGraphicsView view{&scene};

    explicit Window(QGraphicsItem *item)
    {
        scene.addItem(item);
        view.resize(420, 320);
        view.show();
        view.activateWindow();
        // A constructor cannot use ASSERT, so a window that never becomes active is reported and
        // the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }
    // QGraphicsScene deletes the items it still holds when it is destroyed, so top-level items are
    // taken out first; child items leave with their parents.
    ~Window()
    {
        for (QGraphicsItem *item : scene.items())
            if (!item->parentItem())
                scene.removeItem(item);
    }
};

} // namespace

// A 300 by 60 title should draw its ink centred near (150, 30), within a few pixels.
TEST(TitleAndLabel, DrawTheirSampleTextWithDefaultStyling)
{
    TitleComponentView title({.component = componentOf(ComponentType::title, {300, 60})});
    EXPECT_EQ(title.shownText(), "Sample Title");
    EXPECT_EQ(title.textFont().family(), "Helvetica");
    EXPECT_EQ(title.textFont().pixelSize(), 24);
    EXPECT_EQ(title.textFont().weight(), QFont::Normal);
    EXPECT_EQ(title.textColour(), QColor(Qt::black));
    EXPECT_EQ(title.textAlignment(), Qt::AlignCenter);
    EXPECT_FALSE(title.showsEmptyMarker());

    LabelComponentView label({.component = componentOf(ComponentType::label, {300, 60})});
    EXPECT_EQ(label.shownText(), "Sample Label");
    EXPECT_EQ(label.textFont().pixelSize(), 14);

    // The text is centred in its frame, in black.
    const QImage image = render(&title, {300, 60});
    const QRect ink = inkBounds(image);
    ASSERT_TRUE(ink.isValid());
    EXPECT_NEAR(ink.center().x(), 150, 3);
    EXPECT_NEAR(ink.center().y(), 30, 4);
}

// Parsing is strict and falls back to the defaults. Only "leading" and "trailing" change the
// alignment, so "Left" and "right" stay centred. A size that is not a number, or that overflows,
// keeps 24. "TRUE" is not read as true. A five-digit colour gives the platform's primary colour.
// Text is shown as stored, spaces and newlines included.
TEST(TitleAndLabel, ReadTheirStyleAsTheRuleSays)
{
    struct Case
    {
        StringMap properties;
        std::function<void(const TextLineComponentView &)> check;
    };
    const Case cases[] = {
        {{{"textAlignment", "leading"}},
         [](auto &v) { EXPECT_EQ(v.textAlignment(), Qt::AlignLeft | Qt::AlignVCenter); }},
        {{{"textAlignment", "trailing"}},
         [](auto &v) { EXPECT_EQ(v.textAlignment(), Qt::AlignRight | Qt::AlignVCenter); }},
        {{{"textAlignment", "Left"}},
         [](auto &v) { EXPECT_EQ(v.textAlignment(), Qt::AlignCenter); }},
        {{{"textAlignment", "right"}},
         [](auto &v) { EXPECT_EQ(v.textAlignment(), Qt::AlignCenter); }},
        {{{"fontSize", "abc"}}, [](auto &v) { EXPECT_EQ(v.textFont().pixelSize(), 24); }},
        {{{"fontSize", "1e999"}}, [](auto &v) { EXPECT_EQ(v.textFont().pixelSize(), 24); }},
        {{{"fontSize", "40"}, {"isBold", "true"}, {"isItalic", "true"}, {"isUnderlined", "true"}},
         [](auto &v) {
             EXPECT_EQ(v.textFont().pixelSize(), 40);
             EXPECT_EQ(v.textFont().weight(), QFont::Bold);
             EXPECT_TRUE(v.textFont().italic());
             EXPECT_TRUE(v.textFont().underline());
         }},
        {{{"isBold", "TRUE"}}, [](auto &v) { EXPECT_EQ(v.textFont().weight(), QFont::Normal); }},
        {{{"textColor", "#12345"}},
         [](auto &v) { EXPECT_EQ(v.textColour(), PlatformStyle::primary()); }},
        {{{"textColor", "#FF0000"}}, [](auto &v) { EXPECT_EQ(v.textColour(), QColor(Qt::red)); }},
        {{{"text", "  two\nlines "}}, [](auto &v) { EXPECT_EQ(v.shownText(), "  two\nlines "); }},
        {{{"text", " \n "}},
         [](auto &v) {
             EXPECT_EQ(v.shownText(), " ");
             EXPECT_TRUE(v.showsEmptyMarker());
         }},
    };
    for (const Case &c : cases) {
        TitleComponentView view(
            {.component = componentOf(ComponentType::title, {200, 50}, c.properties)});
        c.check(view);
    }
}

TEST(TitleAndLabel, BlankTextShowsTheDashedMarkerExceptWhileEditing)
{
    const PlacedComponent blank = componentOf(ComponentType::label, {200, 50}, {{"text", ""}});
    LabelComponentView view({.component = blank});
    // A blank label draws a light grey tint inside and a dashed edge. The column-0 scan finds its
    // darkest pixel to prove the edge is drawn.
    const QImage image = render(&view, {200, 50});
    // Grey tint inside, dashed grey edge.
    EXPECT_TRUE(near(pixel(image, 100, 25), QColor(0xF9, 0xF9, 0xF9), 6));
    int darkest = 255;
    for (int y = 0; y < 50; ++y)
        darkest = std::min(darkest, qGray(image.pixel(0, y)));
    EXPECT_LT(darkest, 230);

    // While the label is being edited, the marker gives way to the empty field and its
    // placeholder.
    Callbacks callbacks;
    LabelComponentView editing(callbacks.inputs(blank, true));
    EXPECT_FALSE(editing.showsEmptyMarker());
    EXPECT_TRUE(editing.textField().isShown());
    EXPECT_EQ(editing.textField().lineEdit()->text(), "");
    EXPECT_EQ(editing.textField().lineEdit()->placeholderText(), "Enter label");
}

TEST(TitleAndLabel, EditInPlaceAndReportEveryChange)
{
    Callbacks callbacks;
    PlacedComponent component = componentOf(ComponentType::title, {300, 60}, {{"text", "Hello"}});
    // Owned by the test through the pointer; the Window takes it out of its scene again on
    // destruction.
    auto *view = new TitleComponentView(callbacks.inputs(component));
    Window window(view);
    EXPECT_FALSE(view->textField().isShown());

    // Switching editing on shows and focuses the field with the stored text, at the title's
    // 24-pixel size.
    view->setInputs(callbacks.inputs(component, true));
    ASSERT_TRUE(view->textField().isShown());
    EXPECT_EQ(view->editingText(), "Hello");
    EXPECT_TRUE(view->isTextFieldFocused());
    EXPECT_EQ(callbacks.texts, QStringList{"Hello"}); // putting the stored text in counts
    QLineEdit *field = view->textField().lineEdit();
    EXPECT_EQ(field->font().pixelSize(), 24);

    // Every keystroke reports the whole text, and Return reports the edit finished.
    QTest::keyClicks(field, "!");
    EXPECT_EQ(callbacks.texts, (QStringList{"Hello", "Hello!"}));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(callbacks.finished, 1);

    // The caller writes the text and ends the edit: finished is reported once more.
    component.properties["text"] = "Hello!";
    view->setInputs(callbacks.inputs(component, true)); // still editing: the field keeps its text
    EXPECT_EQ(view->editingText(), "Hello!");
    // Leaving editing reports finished a second time and hides the field, but the field keeps its
    // text.
    view->setInputs(callbacks.inputs(component, false));
    EXPECT_EQ(callbacks.finished, 2);
    EXPECT_FALSE(view->textField().isShown());
    EXPECT_EQ(view->editingText(), "Hello!"); // kept between edits
    EXPECT_EQ(view->shownText(), "Hello!");
}

// A text longer than a line field takes by default is edited whole: starting to edit writes
// it back unchanged.
TEST(TitleAndLabel, EditingALongTextKeepsItWhole)
{
    Callbacks callbacks;
    // The text is 40,001 characters, so a field held to the line edit's default maximum would cut
    // it.
    const QString text = QString(40000, QChar(u'a')) + u'z';
    const PlacedComponent component =
        componentOf(ComponentType::label, {300, 60}, {{"text", text}});
    auto *view = new LabelComponentView(callbacks.inputs(component));
    Window window(view);
    view->setInputs(callbacks.inputs(component, true));
    EXPECT_EQ(view->editingText(), text);
    EXPECT_EQ(callbacks.texts, QStringList{text});
}

// The default button has no icon and a 16-pixel medium-weight title. It draws a light grey face, a
// white corner pixel where the rounding cuts in, and dark title pixels between x 40 and 80.
TEST(Button, DrawsItsDefaultFace)
{
    ButtonComponentView button({.component = componentOf(ComponentType::button, {120, 40})});
    EXPECT_FALSE(button.content().hasIcon());
    EXPECT_FALSE(button.showsEmptyMarker());
    EXPECT_EQ(button.content().titleFont().pixelSize(), 16);
    EXPECT_EQ(button.content().titleFont().weight(), QFont::Medium);
    const QImage image = render(&button, {120, 40});
    EXPECT_TRUE(near(pixel(image, 4, 20), QColor(0xD3, 0xD3, 0xD3), 2)); // light grey face
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));                   // rounded corner
    // The black title is in the middle.
    bool dark = false;
    for (int x = 40; x < 80; ++x)
        dark = dark || qGray(image.pixel(x, 20)) < 80;
    EXPECT_TRUE(dark);
}

TEST(Button, IconAndFaceFollowTheirProperties)
{
    struct Case
    {
        StringMap properties;
        bool icon;
        QColor face;
    };
    // An icon shows only for exactly "left" or "right" with a known symbol name. A five-digit
    // background colour falls back to the platform grey.
    const Case cases[] = {
        {{{"iconPosition", "left"}}, true, QColor(0xD3, 0xD3, 0xD3)}, // the default "plus"
        {{{"iconPosition", "right"}, {"iconName", "star.fill"}}, true, QColor(0xD3, 0xD3, 0xD3)},
        {{{"iconPosition", "Left"}}, false, QColor(0xD3, 0xD3, 0xD3)},
        {{{"iconPosition", "top"}}, false, QColor(0xD3, 0xD3, 0xD3)},
        {{{"iconPosition", "left"}, {"iconName", "no.such.symbol"}},
         false,
         QColor(0xD3, 0xD3, 0xD3)},
        {{{"backgroundColor", "#12345"}}, false, PlatformStyle::grey},
        {{{"backgroundColor", "#00FF00"}}, false, QColor(0, 255, 0)},
    };
    for (const Case &c : cases) {
        ButtonComponentView button(
            {.component = componentOf(ComponentType::button, {160, 40}, c.properties)});
        EXPECT_EQ(button.content().hasIcon(), c.icon) << c.properties.firstKey().toStdString();
        const QImage image = render(&button, {160, 40});
        EXPECT_TRUE(near(pixel(image, 5, 20), c.face, 2));
    }

    // The icon stands 8 before the title on the left, and after it on the right.
    ButtonComponentView left(
        {.component = componentOf(ComponentType::button, {160, 40}, {{"iconPosition", "left"}})});
    ButtonComponentView right(
        {.component = componentOf(ComponentType::button, {160, 40}, {{"iconPosition", "right"}})});
    ASSERT_TRUE(left.content().hasIcon() && right.content().hasIcon());
    EXPECT_NEAR(left.content().titleSlot().left() - left.content().iconCentre().x(), 8 + 8, 0.01);
    EXPECT_NEAR(right.content().iconCentre().x() - right.content().titleSlot().right(), 8 + 8,
                0.01);
}

TEST(Button, BlankTitleIsMarkedButNotWhileEditing)
{
    // A title of only spaces counts as blank and gets the marker, until editing starts and the
    // placeholder "Button" takes its place.
    const PlacedComponent blank =
        componentOf(ComponentType::button, {120, 40}, {{"title", "  "}, {"cornerRadius", "20"}});
    ButtonComponentView button({.component = blank});
    EXPECT_TRUE(button.showsEmptyMarker());
    Callbacks callbacks;
    ButtonComponentView editing(callbacks.inputs(blank, true));
    EXPECT_FALSE(editing.showsEmptyMarker());
    EXPECT_EQ(editing.textField().lineEdit()->placeholderText(), "Button");
}

// Only a button with an action type reacts to clicks in the preview. Navigating with an empty
// target reacts but reports nothing. The component action is reported as "component:play_video:",
// ending in an empty last part.
TEST(Button, InThePreviewAClickProducesTheActionString)
{
    struct Case
    {
        StringMap properties;
        bool reacts;
        QStringList actions;
    };
    const Case cases[] = {
        {{}, false, {}},
        {{{"actionCategory", "alert"}}, false, {}}, // no actionType nor target
        {{{"actionType", "navigate"}, {"targetScreenId", ""}}, true, {}},
        {{{"actionType", "navigate"}, {"targetScreenId", "S1"}}, true, {"S1"}},
        {{{"actionType", "x"}, {"actionCategory", "component"}, {"componentAction", "play_video"}},
         true,
         {"component:play_video:"}},
    };
    for (const Case &c : cases) {
        Callbacks callbacks;
        // Declared before the window, which takes it out of its scene without deleting it.
        const auto button = std::make_unique<ButtonComponentView>(callbacks.inputs(
            componentOf(ComponentType::button, {120, 40}, c.properties), false, true));
        EXPECT_EQ(button->reactsToClicks(), c.reacts);
        // Clicks are accepted exactly when the button reacts to them, so a button that does not
        // react lets left clicks pass.
        EXPECT_EQ(bool(button->acceptedMouseButtons() & Qt::LeftButton), c.reacts);
        Window window(button.get());
        button->setPos(100, 100);
        // With the button placed at (100, 100) and sized 120 by 40, scene point (160, 120) is its
        // centre.
        const QPoint at = window.view.mapFromScene(QPointF(160, 120));
        QTest::mouseClick(window.view.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(callbacks.actions, c.actions);
    }

    // On the canvas the same button leaves clicks alone.
    Callbacks callbacks;
    // Outside the preview, even a button with a target screen does not react.
    ButtonComponentView canvas(callbacks.inputs(
        componentOf(ComponentType::button, {120, 40}, {{"targetScreenId", "S1"}}), false, false));
    EXPECT_FALSE(canvas.reactsToClicks());
}

TEST(Button, EditsItsTitleInPlaceOnTheCanvasOnly)
{
    Callbacks callbacks;
    PlacedComponent component = componentOf(ComponentType::button, {160, 40}, {{"title", "Go"}});
    // Built already editing, so the field shows at once and reports the stored "Go".
    auto *button = new ButtonComponentView(callbacks.inputs(component, true));
    Window window(button);
    ASSERT_TRUE(button->textField().isShown());
    EXPECT_EQ(callbacks.texts, QStringList{"Go"});
    QTest::keyClicks(button->textField().lineEdit(), "!");
    QTest::keyClick(button->textField().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(callbacks.texts, (QStringList{"Go", "Go!"}));
    EXPECT_EQ(callbacks.finished, 1);
    button->setInputs(callbacks.inputs(component, false));
    EXPECT_EQ(callbacks.finished, 2);

    // In the preview, the editing flag does not show the field.
    ButtonComponentView preview(callbacks.inputs(component, true, true));
    EXPECT_FALSE(preview.textField().isShown());
}
