#pragma once

#include "model/placedcomponent.h"

// What a new component of each kind holds: its size and its properties. The canvas centres a
// dropped component on the drop point with half of the same size.
namespace ComponentDefaults {

Size size(ComponentType type);
// The kind's properties; an Image's "imagePath" and a Video's "videoPath" start empty.
StringMap properties(ComponentType type);

// A new component of `type` with its top-left corner at `position`: a new identifier, the
// default size, properties and constraints, zIndex 0.
PlacedComponent make(ComponentType type, Point position);

} // namespace ComponentDefaults
