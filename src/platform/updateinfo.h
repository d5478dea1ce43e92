#pragma once

#include <QString>

#include <optional>

// The kind of an offered update, as the version file names it.
enum class UpdateType
{
    major,
    minor,
    patch
};

// "Major", "Minor" or "Patch", matched exactly; anything else gives nothing.
std::optional<UpdateType> updateTypeFromRawValue(const QString &text);

// An update that the version file offers.
struct UpdateInfo
{
    QString version;
    UpdateType type = UpdateType::minor;
    // Taken from the file as it is; only a safe address is ever opened.
    QString downloadURL;
    // Never empty when present.
    std::optional<QString> releaseNotes;

    bool operator==(const UpdateInfo &) const = default;
};
