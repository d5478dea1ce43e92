/*
 * Tests the deployment resource functions: resolving stored media references to absolute paths,
 * collecting the project places that refer to media, giving each distinct file a unique name in
 * the bundle, and mapping a stored reference to its bundle path. Projects come from the DeployTest
 * helpers, mostly projectShowing, which puts one image component per reference on a screen
 * "Start". Resolution comes before collection and naming, so different spellings of one file
 * become one resolved path before names are assigned. Because of that, bundleResourcePath finds
 * the same name whichever spelling it is given.
 */
#include "deploy/deploymentresources.h"

#include "deploytestsupport.h"
#include "model/pathresolver.h"
#include "platform/userdefaults.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace DeployTest;
using DeploymentResources::collectResourceReferences;
using DeploymentResources::resolveStoredPath;
using DeploymentResources::uniqueResourceNames;

QStringList resolvedPaths(const QList<DeploymentResourceReference> &references)
{
    QStringList paths;
    for (const auto &reference : references)
        paths.append(reference.resolvedPath.value_or("<none>"));
    return paths;
}

TEST(DeploymentResources, ResolvesEachStoredForm)
{
    // A temporary home directory fixes what relative and "~" forms resolve against, so h must be
    // read after it is set up.
    TemporaryHome home;
    const QString h = QDir::homePath();
    const struct
    {
        QString stored;
        QString resolved;
    } cases[] = {
        {"file:///m/a%20b.png", "/m/a b.png"},
        // One file has one absolute path, however it is spelt.
        {"/m/../x//y.png", "/x/y.png"},
        {"/m/./sub/../a.png", "/m/a.png"},
        {"file:///m/sub/..//a%20b.png", "/m/a b.png"},
        {"m/sub/../a.png", h + "/m/a.png"},
        {"./m/a.png", h + "/m/a.png"},
        {"~/a.png", h + "/a.png"},
        {"m/a.png", h + "/m/a.png"},
        {"", ""},
    };
    // Relative forms are joined to home and then cleaned, so "m/sub/../a.png" becomes h +
    // "/m/a.png". An empty stored string resolves to an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(resolveStoredPath(c.stored), c.resolved) << c.stored.toStdString();
}

TEST(DeploymentResources, CollectsMediaPlacesOnlyWithTheirDescriptions)
{
    KioskProject p = project({
        screen("S1", {component(ComponentType::image, {{"imagePath", "/a/img.png"}}),
                      component(ComponentType::video, {{"videoPath", "/a/vid.mp4"}}),
                      component(ComponentType::label, {{"backgroundImagePath", "/a/bg.png"}}),
                      // Not media of their kind, or empty.
                      component(ComponentType::video, {{"imagePath", "/a/no1.png"}}),
                      component(ComponentType::image, {{"videoPath", "/a/no2.mp4"}}),
                      component(ComponentType::image, {{"imagePath", ""}})}),
        screen("S2"),
    });
    p.screens[0].background = {.type = BackgroundType::image, .imagePath = "/a/screen.png"};
    // This background has an imagePath but is of type color, so it must not be collected.
    p.screens[1].background = {.type = BackgroundType::color, .imagePath = "/a/no3.png"};
    p.settings.defaultBackground = {.type = BackgroundType::image, .imagePath = "/a/default.png"};

    const auto references = collectResourceReferences(p);
    // References are ordered by resolved path, not by where they appear in the project. The image
    // places carry true in the fourth field, and the video carries true only in the fifth.
    const QList<DeploymentResourceReference> expected = {
        {"/a/bg.png", "/a/bg.png", "Component background on screen 'S1'", true},
        {"/a/default.png", "/a/default.png", "Default project background", true},
        {"/a/img.png", "/a/img.png", "Image on screen 'S1'", true},
        {"/a/screen.png", "/a/screen.png", "Background for screen 'S1'", true},
        {"/a/vid.mp4", "/a/vid.mp4", "Video on screen 'S1'", false, true},
    };
    EXPECT_EQ(references, expected);
}

TEST(DeploymentResources, OneFileReferencedTwiceKeepsTheLaterReference)
{
    const KioskProject p = project(
        {screen("S", {component(ComponentType::image, {{"imagePath", "file:///a/one.png"}}),
                      component(ComponentType::button, {{"backgroundImagePath", "/a/one.png"}})})});
    // Both spellings resolve to /a/one.png, so one reference remains, and it carries the
    // description of the later place, the button.
    const QList<DeploymentResourceReference> expected = {
        {"/a/one.png", "/a/one.png", "Component background on screen 'S'", true}};
    EXPECT_EQ(collectResourceReferences(p), expected);
}

TEST(DeploymentResources, TwoSpellingsOfOnePathAreOneFileWithOneName)
{
    const KioskProject p = projectShowing({"/m/sub/../a.png", "/m/a.png", "file:///m//a.png"});
    EXPECT_EQ(resolvedPaths(collectResourceReferences(p)), QStringList{"/m/a.png"});
    const UniqueNames names = uniqueResourceNames(p);
    EXPECT_EQ(names, (UniqueNames{{"/m/a.png", "a.png"}}));
    // Each spelling is resolved before the lookup, so all three map to "Resources/a.png".
    for (const QString stored : {"/m/sub/../a.png", "/m/a.png", "file:///m//a.png"})
        EXPECT_EQ(DeploymentResources::bundleResourcePath(stored, names), "Resources/a.png");
}

TEST(DeploymentResources, SortsByCodePointNotByUtf16Unit)
{
    // The character above the BMP is stored as surrogates, which sit below U+E000 in UTF-16.
    // Sorting by UTF-16 unit would therefore put aboveBmp first, while sorting by code point puts
    // privateUse first. "Z" sorts before "z" for the same reason.
    const QString privateUse = "/m/" + QString(QChar(0xE000)) + ".png";
    const QString aboveBmp = QString::fromUtf8("/m/\U0001D4B3.png");
    const KioskProject p = projectShowing({aboveBmp, "/m/z.png", privateUse, "/m/Z.png"});
    EXPECT_EQ(resolvedPaths(collectResourceReferences(p)),
              QStringList({"/m/Z.png", "/m/z.png", privateUse, aboveBmp}));
    EXPECT_EQ(DeploymentResources::resolvedResourcePaths(p),
              QStringList({"/m/Z.png", "/m/z.png", privateUse, aboveBmp}));
}

TEST(DeploymentResources, UniqueNamesNeverCollideOrTakeReservedNames)
{
    const struct
    {
        const char *description;
        QStringList paths; // in sorted order
        QStringList names;
    } cases[] = {
        {"three photos",
         {"/a/photo.jpg", "/b/photo.jpg", "/c/photo.jpg"},
         {"photo.jpg", "photo-2.jpg", "photo-3.jpg"}},
        {"a suffixed name is taken too",
         {"/a/logo.png", "/b/logo.png", "/c/logo-2.png"},
         {"logo.png", "logo-2.png", "logo-2-2.png"}},
        {"no extension keeps its full stop", {"/a/clip", "/b/clip"}, {"clip", "clip-2."}},
        {"letter case is ignored", {"/a/Logo.PNG", "/b/logo.png"}, {"Logo.PNG", "logo-2.png"}},
        {"beyond ASCII too",
         {QString::fromUtf8("/a/\u00C4.png"), QString::fromUtf8("/b/\u00E4.png")},
         {QString::fromUtf8("\u00C4.png"), QString::fromUtf8("\u00E4-2.png")}},
        {"the data file's name is reserved",
         {"/a/StalloraData.xml", "/b/stalloradata.XML"},
         {"StalloraData-2.xml", "stalloradata-3.XML"}},
        {"a leading full stop is part of the base",
         {"/a/.hidden", "/b/.hidden"},
         {".hidden", ".hidden-2."}},
        // Paths are cleaned first: "/a/.." is "/", whose name is empty.
        {"no empty name", {"/"}, {"-2."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        // Names are keyed by resolved path. In the second case, "/c/logo-2.png" gets
        // "logo-2-2.png" because "logo-2.png" was already given to /b/logo.png. In the reserved
        // case, the first file cannot take its own name, so it moves to -2, and the second, equal
        // when case is ignored, moves to -3.
        const UniqueNames names = uniqueResourceNames(projectShowing(c.paths));
        // An equal count shows that no two distinct paths were merged into one name.
        ASSERT_EQ(names.size(), c.paths.size());
        for (qsizetype i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(names.value(c.paths[i]), c.names[i]) << c.paths[i].toStdString();
    }
}

TEST(DeploymentResources, BundlePathOnlyForFilesWithAUniqueName)
{
    const UniqueNames names{{"/m/a.png", "a-2.png"}};
    EXPECT_EQ(DeploymentResources::bundleResourcePath("file:///m/a.png", names),
              "Resources/a-2.png");
    EXPECT_EQ(DeploymentResources::bundleResourcePath("/m/b.png", names), "");
    EXPECT_EQ(DeploymentResources::bundleResourcePath("", {{"", "x"}}), "");
}

TEST(DeploymentResources, MediaPathsKeepWhatBookmarksResolvedToWhenMade)
{
    TemporaryHome home;
    const QString file = QDir::homePath() + "/media/pic.png";
    ASSERT_TRUE(writeFile(file, "x"));
    const QString reference = PathResolver::createBookmark(QUrl::fromLocalFile(file));
    ASSERT_TRUE(reference.startsWith("bookmark://"));

    const MediaPaths paths(projectShowing({reference}));
    // Removing the bookmark's key from the user defaults stops it from resolving. MediaPaths,
    // built before the removal, still returns the file, while a fresh resolveStoredPath no longer
    // does.
    UserDefaults::standard().remove(reference.mid(QString("bookmark://").size()));

    EXPECT_EQ(paths.resolve(reference), file);
    EXPECT_NE(resolveStoredPath(reference), file);
}

} // namespace
