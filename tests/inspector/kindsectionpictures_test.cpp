/*
 * Tests that the component-specific dispatch section hands each component kind to the matching
 * concrete section, and that each resulting card really draws its label. It also tests that the
 * same section widget stays on screen when the selection moves to another component of a kind it
 * serves, and that it fills in that component's missing keys. The fixture's placed, place, select
 * and stored helpers and its shared binding, manager and clock members drive both tests. The
 * pictures are grabbed off screen and judged by how much ink lies over a label's text.
 */
#include "kindsectionfixture.h"

#include "common/picturesupport.h"
#include "inspector/sections/componentspecificsection.h"
#include "inspector/sections/shapepropertiessection.h"
#include "inspector/sections/videopropertiessection.h"
#include "inspector/sections/webviewpropertiessection.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using KindSectionDispatchTest = KindSectionFixture<QWidget>;

// Shows `section` at the inspector's width and returns the ink it draws over its label reading
// `text`; with STALLORA_GRAB_DIR set, the picture is also written there as `name`.png for a look
// by eye.
int inkOverLabel(QWidget *section, const QString &name, const QString &text)
{
    // The frame lives on this function's stack, and adding the section to its layout makes the
    // frame the section's parent, so the section must be detached again before returning.
    QWidget frame;
    auto *column = new QVBoxLayout(&frame);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(section);
    column->addStretch();
    // Shown first: the defaults written on showing may bring rows into view.
    frame.show();
    QCoreApplication::processEvents();
    // The height comes from the size hint taken after showing, so rows revealed by the defaults
    // written on show are counted; the width is fixed at 320.
    frame.resize(320, frame.sizeHint().height());
    QCoreApplication::processEvents();
    // The image is grabbed after the second event pass so the resize has been laid out before the
    // picture is taken.
    const QImage image = frame.grab().toImage();
    const QString folder = qEnvironmentVariable("STALLORA_GRAB_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    const int ink = PictureSupport::inkOverLabel(image, &frame, text);
    // Without this, the frame's destructor would delete the caller's section along with its other
    // children, and the caller's later delete would free it twice.
    section->setParent(nullptr);
    return ink;
}

} // namespace

TEST_F(KindSectionDispatchTest, EachKindGetsItsSectionAndEveryCardDraws)
{
    // Each case pairs a kind and its stored properties with the section class it must dispatch to,
    // a picture name and a label that the card draws.
    const struct
    {
        ComponentType kind;
        StringMap properties;
        ComponentSpecificSection::SectionClass sectionClass;
        const char *picture;
        const char *label; // drawn by the section's card
    } cases[] = {
        {ComponentType::webView,
         {{"url", "file:///etc/passwd"}, {"allowsBackForwardNavigation", "true"}},
         ComponentSpecificSection::SectionClass::webView,
         "h15b-webview",
         "URL"},
        {ComponentType::video,
         {{"videoPath", "/nonexistent/clip.mp4"},
          {"fittingMode", "fit"},
          {"backgroundColor", "#1E3A5F"}},
         ComponentSpecificSection::SectionClass::video,
         "h15b-video",
         "Video file not found"},
        {ComponentType::shape,
         {{"innerRadius", "0.5"}, {"rotation", "45"}, {"fillColor", "#E0457B"}},
         ComponentSpecificSection::SectionClass::shape,
         "h15b-shape",
         "Shape"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        const PlacedComponent shown = placed(c.kind, c.properties);
        place({shown});
        // The fixture's binding is rebuilt for each case so the dispatch section reads the
        // component just placed, not the previous case's.
        binding = std::make_shared<InspectorComponentBinding>(manager, shown);
        // Allocated with new because inkOverLabel reparents it into a temporary frame and hands it
        // back unparented; it is deleted at the end of the iteration.
        auto *dispatch = new ComponentSpecificSection(SectionContext{binding, manager, clock});
        EXPECT_EQ(dispatch->sectionClass(), c.sectionClass);
        QWidget *section = dispatch->section();
        ASSERT_NE(section, nullptr);
        // Only three section classes appear in the cases, so the default branch is reached only by
        // the shape case.
        switch (c.sectionClass) {
        case ComponentSpecificSection::SectionClass::webView:
            EXPECT_NE(qobject_cast<WebViewPropertiesSection *>(section), nullptr);
            break;
        case ComponentSpecificSection::SectionClass::video:
            EXPECT_NE(qobject_cast<VideoPropertiesSection *>(section), nullptr);
            break;
        default:
            EXPECT_NE(qobject_cast<ShapePropertiesSection *>(section), nullptr);
            break;
        }
        // At least 31 units of ink over the label are taken as proof that the card actually drew
        // that text.
        EXPECT_GT(inkOverLabel(dispatch, QString::fromLatin1(c.picture), c.label), 30);
        delete dispatch;
    }
}

// Two components without any keys, selected one after the other while the same section stays
// on screen: the second comes on screen with its missing keys filled in as the first did.
TEST_F(KindSectionDispatchTest, TheNextComponentServedByTheSameSectionGetsItsDefaults)
{
    const struct
    {
        ComponentType first;
        ComponentType second;
        const char *key;
        const char *value; // of `key` in the second component
    } cases[] = {
        {ComponentType::title, ComponentType::title, "textAlignment", "leading"},
        {ComponentType::label, ComponentType::label, "fontSize", "14"},
        {ComponentType::title, ComponentType::label, "text", "Sample Label"},
        {ComponentType::textArea, ComponentType::textArea, "backgroundStyle", "solid"},
        {ComponentType::button, ComponentType::button, "actionCategory", "navigation"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(displayName(c.second).toStdString());
        const PlacedComponent first = placed(c.first);
        const PlacedComponent second = placed(c.second);
        place({first, second});
        binding = std::make_shared<InspectorComponentBinding>(manager, first);
        // A fresh dispatch section for each case, first bound to the first component; it is
        // destroyed at the end of the iteration.
        ComponentSpecificSection dispatch(SectionContext{binding, manager, clock});
        dispatch.show();
        QCoreApplication::processEvents();
        // A QPointer becomes null if the inner section is deleted, so the comparison after the
        // selection change fails if the widget was replaced rather than reused.
        const QPointer<QWidget> kept = dispatch.section();
        const StringMap firstKeys = stored();
        // Precondition: showing the first component wrote defaults, so there is a key set to
        // compare against.
        ASSERT_FALSE(firstKeys.isEmpty());

        select(second);
        QCoreApplication::processEvents();
        EXPECT_EQ(dispatch.section(), kept.data());
        ASSERT_EQ(manager->selectedComponent()->id, second.id);
        const StringMap secondKeys = stored();
        // The key sets match even when the kinds differ (title then label), while values such as
        // "text" may differ; only same-kind pairs must match exactly.
        EXPECT_EQ(secondKeys.keys(), firstKeys.keys());
        EXPECT_EQ(secondKeys.value(c.key), c.value);
        if (c.first == c.second)
            EXPECT_EQ(secondKeys, firstKeys);
    }
}
