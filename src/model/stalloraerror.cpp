/*
 * Maps each StalloraError kind to a fixed English id, description prefix and recovery suggestion
 * through one lookup, texts(), which all three accessors share. The description is the prefix with
 * the error's detail appended directly.
 */
#include "model/stalloraerror.h"

namespace {

// Holds only string literals, so the pointers stay valid for the whole program and the struct can
// be returned by value.
struct KindTexts
{
    const char *id;
    const char *prefix;
    const char *suggestion;
};

// These texts are fixed English on purpose: they are not looked up in the translations.
KindTexts texts(StalloraError::Kind kind)
{
    using Kind = StalloraError::Kind;
    // Every Kind enumerator has its own case that returns, so a new kind needs a row here or it
    // falls through to the empty texts below.
    switch (kind) {
    case Kind::fileReadError:
        return {"fileReadError", "Failed to read project file: ",
                "Check if the file exists and is not corrupted. Try opening a backup or creating "
                "a new project."};
    case Kind::fileWriteError:
        return {"fileWriteError", "Failed to save project file: ",
                "Check disk space and file permissions. Try saving to a different location."};
    case Kind::invalidComponent:
        return {"invalidComponent", "Invalid component configuration: ",
                "The component may have invalid properties. Try removing and re-adding the "
                "component."};
    case Kind::buildError:
        return {"buildError",
                "Build failed: ", "Check your project configuration and try building again."};
    case Kind::previewError:
        return {"previewError", "Preview failed: ",
                "Some components may not be compatible with preview mode. Check component "
                "settings."};
    case Kind::networkError:
        return {"networkError", "Network error: ", "Check your internet connection and try again."};
    case Kind::validationError:
        return {"validationError",
                "Validation error: ", "Please correct the validation errors and try again."};
    case Kind::unsupportedOperation:
        return {"unsupportedOperation", "Unsupported operation: ",
                "This operation is not supported in the current context."};
    case Kind::versionCompatibilityError:
        return {"versionCompatibilityError", "Version compatibility error: ",
                "The document was created with a different version. Consider upgrading or using "
                "a compatible version."};
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer; id,
    // prefix and suggestion are then empty.
    return {"", "", ""};
}

} // namespace

QString StalloraError::id() const
{
    return QString::fromLatin1(texts(m_kind).id);
}

QString StalloraError::errorDescription() const
{
    // No separator is added: fileReadError with detail "x.kiosk missing" reads "Failed to read
    // project file: x.kiosk missing".
    return QString::fromLatin1(texts(m_kind).prefix) + m_detail;
}

std::optional<QString> StalloraError::recoverySuggestion() const
{
    // Always holds a value; for a kind outside the table it is an empty string, not nullopt.
    return QString::fromLatin1(texts(m_kind).suggestion);
}
