#pragma once

#include "model/placedcomponent.h"

// The component the editor creates for a drop or a library click.
namespace ComponentCreation {

// A new component of `type` with its top-left corner at `position`, the kind's default size and
// properties; an Image or Video takes the file waiting for its kind in the drop store, kept as a
// bookmark reference.
PlacedComponent make(ComponentType type, Point position);

} // namespace ComponentCreation
