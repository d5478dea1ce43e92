#include "common/modeltestsupport.h"

#include "model/stalloraerror.h"

#include <gtest/gtest.h>

TEST(StalloraError, EachKindHasItsIdPrefixAndSuggestion)
{
    using Kind = StalloraError::Kind;
    struct Case
    {
        Kind kind;
        const char *id;
        const char *prefix;
        const char *suggestion;
    };
    const Case cases[] = {
        {Kind::fileReadError, "fileReadError", "Failed to read project file: ",
         "Check if the file exists and is not corrupted. Try opening a backup or creating a new "
         "project."},
        {Kind::fileWriteError, "fileWriteError", "Failed to save project file: ",
         "Check disk space and file permissions. Try saving to a different location."},
        {Kind::invalidComponent, "invalidComponent", "Invalid component configuration: ",
         "The component may have invalid properties. Try removing and re-adding the component."},
        {Kind::buildError, "buildError",
         "Build failed: ", "Check your project configuration and try building again."},
        {Kind::previewError, "previewError", "Preview failed: ",
         "Some components may not be compatible with preview mode. Check component settings."},
        {Kind::networkError, "networkError",
         "Network error: ", "Check your internet connection and try again."},
        {Kind::validationError, "validationError",
         "Validation error: ", "Please correct the validation errors and try again."},
        {Kind::unsupportedOperation, "unsupportedOperation",
         "Unsupported operation: ", "This operation is not supported in the current context."},
        {Kind::versionCompatibilityError, "versionCompatibilityError",
         "Version compatibility error: ",
         "The document was created with a different version. Consider upgrading or using a "
         "compatible version."},
    };
    for (const Case &c : cases) {
        const StalloraError withDetail(c.kind, " odd detail ");
        const StalloraError empty(c.kind, "");
        EXPECT_EQ(withDetail.id(), c.id);
        EXPECT_EQ(empty.id(), c.id);
        EXPECT_EQ(withDetail.errorDescription(), QString::fromUtf8(c.prefix) + " odd detail ");
        EXPECT_EQ(empty.errorDescription(), c.prefix);
        EXPECT_EQ(withDetail.recoverySuggestion(), std::optional<QString>(c.suggestion));
        EXPECT_FALSE(withDetail.failureReason().has_value());
        EXPECT_FALSE(withDetail.helpAnchor().has_value());
        EXPECT_STREQ(empty.what(), c.prefix);
    }
}
