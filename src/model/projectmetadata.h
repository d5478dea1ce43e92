#pragma once

#include "model/instant.h"

#include <QString>

// The project's description.
struct ProjectMetadata
{
    QString name = QStringLiteral("Untitled Project");
    QString version = QStringLiteral("1.0");
    Instant created = Instant::now();
    // The document writer stamps the copy it writes; the open document keeps its own value.
    Instant modified = Instant::now();
    QString description;
    QString author;
    QString appVersion = QStringLiteral("2.6.0");
    QString documentVersion = QStringLiteral("2.6.0");

    friend bool operator==(const ProjectMetadata &a, const ProjectMetadata &b);
};
