#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// Base of every error the application throws: a user-readable description, and optionally a
// reason, a recovery suggestion and a help anchor, as the window shows them.
class LocalizedError : public std::exception
{
public:
    virtual QString errorDescription() const = 0;
    virtual std::optional<QString> failureReason() const { return std::nullopt; }
    virtual std::optional<QString> recoverySuggestion() const { return std::nullopt; }
    virtual std::optional<QString> helpAnchor() const { return std::nullopt; }

    const char *what() const noexcept override;

private:
    mutable QByteArray m_what;
};
