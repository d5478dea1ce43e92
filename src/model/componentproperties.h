#pragma once

#include <QString>

// The keys of a component's `properties`. Each constant's text is its own name and is the stored
// form, so a key is spelled once and a misspelt one fails to compile.
namespace PropertyKeys {

// Every kind.
inline const QString rotation = QStringLiteral("rotation");
inline const QString opacity = QStringLiteral("opacity");

// Title, Label and Text Area.
inline const QString text = QStringLiteral("text");
inline const QString richTextData = QStringLiteral("richTextData");
inline const QString fontName = QStringLiteral("fontName");
inline const QString fontSize = QStringLiteral("fontSize");
inline const QString textColor = QStringLiteral("textColor");
inline const QString isBold = QStringLiteral("isBold");
inline const QString isItalic = QStringLiteral("isItalic");
inline const QString isUnderlined = QStringLiteral("isUnderlined");
inline const QString textAlignment = QStringLiteral("textAlignment");
inline const QString backgroundStyle = QStringLiteral("backgroundStyle");
inline const QString backgroundColor = QStringLiteral("backgroundColor");

// Button.
inline const QString title = QStringLiteral("title");
inline const QString cornerRadius = QStringLiteral("cornerRadius");
inline const QString iconPosition = QStringLiteral("iconPosition");

// Image.
inline const QString imagePath = QStringLiteral("imagePath");
inline const QString fittingMode = QStringLiteral("fittingMode");
inline const QString borderWidth = QStringLiteral("borderWidth");
inline const QString borderColor = QStringLiteral("borderColor");
inline const QString backgroundImagePath = QStringLiteral("backgroundImagePath");

// The click action of a Button or an Image.
inline const QString actionCategory = QStringLiteral("actionCategory");
inline const QString actionType = QStringLiteral("actionType");
inline const QString targetScreenId = QStringLiteral("targetScreenId");
inline const QString alertTitle = QStringLiteral("alertTitle");
inline const QString alertMessage = QStringLiteral("alertMessage");
inline const QString systemAction = QStringLiteral("systemAction");
inline const QString componentAction = QStringLiteral("componentAction");
inline const QString targetComponentId = QStringLiteral("targetComponentId");

// Web View.
inline const QString url = QStringLiteral("url");
inline const QString htmlContent = QStringLiteral("htmlContent");
inline const QString allowsBackForwardNavigation = QStringLiteral("allowsBackForwardNavigation");
inline const QString allowsMagnification = QStringLiteral("allowsMagnification");
inline const QString allowsLinkPreview = QStringLiteral("allowsLinkPreview");

// Video.
inline const QString videoPath = QStringLiteral("videoPath");
inline const QString showsControls = QStringLiteral("showsControls");
inline const QString isAutoplay = QStringLiteral("isAutoplay");
inline const QString isLooping = QStringLiteral("isLooping");
inline const QString isMuted = QStringLiteral("isMuted");

// Shape.
inline const QString shapeType = QStringLiteral("shapeType");
inline const QString fillColor = QStringLiteral("fillColor");
inline const QString strokeColor = QStringLiteral("strokeColor");
inline const QString strokeWidth = QStringLiteral("strokeWidth");
inline const QString points = QStringLiteral("points");
inline const QString innerRadius = QStringLiteral("innerRadius");

// Icon; a Button's icon uses the first three too.
inline const QString iconName = QStringLiteral("iconName");
inline const QString iconColor = QStringLiteral("iconColor");
inline const QString iconSize = QStringLiteral("iconSize");
inline const QString iconWeight = QStringLiteral("iconWeight");

// Map.
inline const QString latitude = QStringLiteral("latitude");
inline const QString longitude = QStringLiteral("longitude");
inline const QString zoom = QStringLiteral("zoom");
inline const QString showsUserLocation = QStringLiteral("showsUserLocation");

} // namespace PropertyKeys

// Each kind's default texts. A name without a qualifier is the text the kind's view assumes for a
// missing key, its inspector section writes in, and a new component stores where it stores the key
// at all. Where these differ, each text is kept under a name that says who uses it. Numbers that
// views read as numbers keep their numeric fallback beside the reading.

namespace CommonDefaults {

inline const QString opacity = QStringLiteral("1.0");
inline const QString rotation = QStringLiteral("0");

} // namespace CommonDefaults

// Title, Label and Text Area.
namespace TextDefaults {

inline const QString titleText = QStringLiteral("Sample Title");
inline const QString labelText = QStringLiteral("Sample Label");
// A new Text Area's text.
inline const QString textAreaText =
    QStringLiteral("This is a sample text area with multiple lines of content. You can add longer "
                   "text content here that will wrap to multiple lines as needed.");
// The inspector's text for a Text Area without one.
inline const QString inspectorTextAreaText =
    QStringLiteral("This is a sample text area with multiple lines of content.");
inline const QString fontName = QStringLiteral("Helvetica");
inline const QString textColor = QStringLiteral("#000000");
// New Titles and Labels, and their views for a missing key.
inline const QString lineAlignment = QStringLiteral("center");
// A new Text Area's alignment.
inline const QString textAreaAlignment = QStringLiteral("leading");
// The inspector's alignment for any text kind without one.
inline const QString inspectorAlignment = QStringLiteral("leading");
// A Text Area's background.
inline const QString backgroundStyle = QStringLiteral("solid");
inline const QString backgroundColor = QStringLiteral("#FFFFFF");

} // namespace TextDefaults

namespace ButtonDefaults {

inline const QString title = QStringLiteral("Button");
inline const QString backgroundColor = QStringLiteral("#D3D3D3");
inline const QString textColor = QStringLiteral("#000000");
inline const QString cornerRadius = QStringLiteral("8");
inline const QString fontSize = QStringLiteral("16");
inline const QString iconPosition = QStringLiteral("none");
inline const QString iconName = QStringLiteral("plus");
inline const QString iconColor = QStringLiteral("#000000");
inline const QString iconSize = QStringLiteral("16");

} // namespace ButtonDefaults

// The click action of a Button or an Image.
namespace ActionDefaults {

inline const QString actionCategory = QStringLiteral("navigation");
// The action string's title for an alert without "alertTitle"; the inspector writes an empty one.
inline const QString actionStringAlertTitle = QStringLiteral("Alert");

} // namespace ActionDefaults

namespace ImageDefaults {

// A new Image's radius.
inline const QString cornerRadius = QStringLiteral("8");
// The view and the inspector for an Image without one: square corners.
inline const QString missingCornerRadius = QStringLiteral("0");
inline const QString fittingMode = QStringLiteral("fit");
inline const QString borderWidth = QStringLiteral("0");
inline const QString borderColor = QStringLiteral("#000000");

} // namespace ImageDefaults

namespace VideoDefaults {

inline const QString backgroundColor = QStringLiteral("#000000");
inline const QString cornerRadius = QStringLiteral("8");
inline const QString fittingMode = QStringLiteral("fill");

} // namespace VideoDefaults

namespace ShapeDefaults {

inline const QString shapeType = QStringLiteral("star");
inline const QString fillColor = QStringLiteral("#FFD700");
inline const QString strokeColor = QStringLiteral("#FFA500");
inline const QString strokeWidth = QStringLiteral("2");
inline const QString points = QStringLiteral("5");
inline const QString innerRadius = QStringLiteral("0.4");

} // namespace ShapeDefaults

namespace IconDefaults {

inline const QString iconName = QStringLiteral("face.smiling");
inline const QString iconColor = QStringLiteral("#007AFF");
inline const QString iconSize = QStringLiteral("24");
inline const QString iconWeight = QStringLiteral("regular");

} // namespace IconDefaults

namespace MapDefaults {

inline const QString latitude = QStringLiteral("37.3349");
inline const QString longitude = QStringLiteral("-122.0090");
inline const QString zoom = QStringLiteral("500");

} // namespace MapDefaults
