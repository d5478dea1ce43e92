/*
 * Checks where the dialog-backed file chooser opens: beside the saved document, else where a file
 * was last chosen for that dialog, else in the dialog's standard location, and otherwise the home
 * folder. A helper finds the real QFileDialog under a throwaway parent, then cancels or accepts it
 * and checks what the callback received. The remembered folder carries over from one call to the
 * next, so the checks only hold in this order.
 */
#include "widgets/filechooser.h"

#include "common/testsupport.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Opens the file dialog for `request` and picks `answer` in it (cancels when empty); returns the
// folder the dialog opened in.
QString folderOpenedIn(const FileChooserRequest &request, const QString &answer = {})
{
    QWidget parent;
    // The sentinel proves the callback ran at all. A cancel must still call it, with an empty
    // path.
    QString answered = "not answered";
    DialogFileChooser().chooseFile(&parent, request, [&](const QString &path) { answered = path; });
    // The chooser must leave its dialog open as a child of the parent rather than block, so the
    // dialog can be found and driven here.
    auto *dialog = parent.findChild<QFileDialog *>();
    EXPECT_NE(dialog, nullptr);
    if (!dialog)
        return {};
    const QString folder = dialog->directory().absolutePath();
    if (answer.isEmpty()) {
        static_cast<QDialog *>(dialog)->reject();
    } else {
        dialog->selectFile(answer);
        static_cast<QDialog *>(dialog)->accept();
    }
    EXPECT_EQ(answered, answer);
    return folder;
}

} // namespace

TEST(DialogFileChooser, OpensBesideTheDocumentElseWhereAFileWasLastChosen)
{
    TemporaryHome home;
    TemporaryDefaults defaults;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString projects = home.path() + "/Projects";
    const QString photo = home.path() + "/Media/photo.png";
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(projects));
    ASSERT_TRUE(writeFile(photo, "png"));

    FileChooserRequest request{
        "Select an image file", "Choose Image", {}, DialogFolders::Dialog::image, ""};
    EXPECT_EQ(folderOpenedIn(request), pictures) << "untitled, nothing chosen yet";
    // Once the document is saved under Projects, that folder wins, even though the photo picked in
    // this call lies under Media.
    request.documentPath = projects + "/Lobby.kiosk";
    EXPECT_EQ(folderOpenedIn(request, photo), projects) << "saved: the document's folder";
    request.documentPath.clear();
    EXPECT_EQ(folderOpenedIn(request), home.path() + "/Media") << "untitled: where one was chosen";
    request.dialog = DialogFolders::Dialog::video;
    EXPECT_EQ(folderOpenedIn(request), home.path()) << "another dialog, without a Videos folder";
}
