#pragma once

#include "model/modeltext.h"

#include <optional>

// The one form of a button's or an image's behaviour, which only the preview interprets:
// - navigation: the target screen's identifier as stored;
// - "alert:" + title + ":" + message;
// - "system:" + system action;
// - "component:" + component action + ":" + target component identifier.
// Parts are joined exactly as stored: nothing is trimmed, escaped or checked.
namespace ActionString {

// The string a click produces, or nothing (navigation without a target, or an unknown
// category). The category is "actionCategory", "navigation" when missing.
std::optional<QString> build(const StringMap &properties);

// Whether a button reacts to clicks in the preview: "actionType" or "targetScreenId" non-empty.
bool buttonHasAction(const StringMap &properties);
// Whether an image reacts to clicks in the preview: "actionCategory" non-empty.
bool imageHasAction(const StringMap &properties);

} // namespace ActionString
