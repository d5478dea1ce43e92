#pragma once

#include "deploy/deploymentdatafile.h"
#include "model/kioskproject.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a deployed data file tells about its project: its name, version and deploy password over
// the default new project. Screens, components, resources and other settings are not read.
struct DeployedDataFile
{
    KioskProject project;
    // The XML reader's complaint and where it stopped; the values read before it are kept.
    std::optional<QString> error;
};

// A tag whose markup, its quoted values left out, is longer than this is refused before the XML
// reader sees it: that reader compares each attribute of a tag with every earlier one, so a tag
// of some ten thousand attributes takes seconds and one of a few hundred thousand takes minutes.
// The writer's tags carry at most six. A document type declaration, which the writer never
// writes, is held to the same length literals included, since an entity's text is parsed as
// markup where the entity is used.
inline constexpr qsizetype maxDeployedDataTagBytes = 4096;
// The writer nests elements four deep and declares no namespace. The XML reader looks through
// every prefix in scope for each prefixed name, so a chain of elements that each declare one more
// takes quadratic time: a hundred thousand levels, far below the file bound, took 23 s. Reading
// stops at an element deeper than this, or at the declaration past the second bound.
inline constexpr int maxDeployedDataDepth = 64;
inline constexpr int maxDeployedDataNamespaces = 8;

// Reads the name, version and deploy password elements, wherever they stand; the last of several
// wins and each value is trimmed. External entities are never fetched, and the reader's own
// expansion limit stops entity bombs. Past an overlong tag, too deep an element or too many
// namespace declarations nothing more is read.
DeployedDataFile readDeployedDataFile(const QByteArray &bytes);
// The same from a file; a path that is missing or not a regular file (a folder, a FIFO) is an
// error without blocking.
DeployedDataFile readDeployedDataFile(const QString &path);
