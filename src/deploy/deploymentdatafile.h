#pragma once

#include "deploy/deploymentresources.h"
#include "model/kioskproject.h"

#include <QString>

// The largest data file that is read; a larger one is refused unread, and a deployment whose data
// file would be larger fails before writing it. A project of a hundred screens of a hundred
// components each makes a data file of about 6 MB.
inline constexpr qint64 maxDeployedDataFileBytes = qint64(64) * 1024 * 1024;

// The data file the player reads from a bundle's Contents/Resources. Its layout (indentation,
// line breaks, attribute order, and the places where elements run on without a break) is what
// the player expects byte for byte, so the text is assembled from a fixed template rather than by
// an XML writer, which would choose its own spacing and escaping.
namespace DeploymentDataFile {

// The whole file. Media references are rewritten to "Resources/" and their unique name (empty
// when the file has none); properties follow the map's key order, resources their code-point
// order.
QString generate(const KioskProject &project, const UniqueNames &uniqueNames,
                 const MediaPaths &paths = {});

// A coordinate or size: the shortest text that reads back as the same double, always with a
// decimal point ("100.0"); exponent form only below 0.0001 or above 2^54 ("1e-05").
QString decimalText(double value);

} // namespace DeploymentDataFile
