#pragma once

#include "model/localizederror.h"

// The application's own error: a kind with a detail text. The description is the kind's fixed
// prefix followed directly by the detail; the recovery suggestion is fixed per kind.
class StalloraError : public LocalizedError
{
public:
    enum class Kind
    {
        fileReadError,
        fileWriteError,
        invalidComponent,
        buildError,
        previewError,
        networkError,
        validationError,
        unsupportedOperation,
        versionCompatibilityError,
    };

    StalloraError(Kind kind, QString detail) : m_kind(kind), m_detail(std::move(detail)) {}

    static StalloraError fileReadError(QString detail) { return {Kind::fileReadError, detail}; }
    static StalloraError fileWriteError(QString detail) { return {Kind::fileWriteError, detail}; }
    static StalloraError invalidComponent(QString detail)
    {
        return {Kind::invalidComponent, detail};
    }
    static StalloraError buildError(QString detail) { return {Kind::buildError, detail}; }
    static StalloraError previewError(QString detail) { return {Kind::previewError, detail}; }
    static StalloraError networkError(QString detail) { return {Kind::networkError, detail}; }
    static StalloraError validationError(QString detail) { return {Kind::validationError, detail}; }
    static StalloraError unsupportedOperation(QString detail)
    {
        return {Kind::unsupportedOperation, detail};
    }
    static StalloraError versionCompatibilityError(QString detail)
    {
        return {Kind::versionCompatibilityError, detail};
    }

    Kind kind() const { return m_kind; }
    const QString &detail() const { return m_detail; }

    // The kind's name, e.g. "fileReadError"; errors of one kind share it whatever the detail.
    QString id() const;
    QString errorDescription() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    Kind m_kind;
    QString m_detail;
};
