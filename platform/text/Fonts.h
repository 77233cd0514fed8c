#pragma once
// The faces the layouts and windows name, mapped to the faces installed here.

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The installed faces that draw `face`, the best first: "標楷體" -> TW-Kai, AR PL UKai TW;
// "新細明體" -> AR PL UMing TW; any other name is kept.
QStringList installedFaces(const QString& face);
// The old face names the map above knows ("標楷體", "新細明體", "細明體").
QStringList oldFaceNames();
// The Traditional faces to draw `face` in, its own installed faces first, then the others to
// fall back on for characters it lacks; never a Simplified face.
QStringList traditionalFaces(const QString& face);
// A font of a named face at `points`, with families to fall back on for missing glyphs.
QFont fontOf(const QString& face, double points, bool bold = false);

} // namespace platform
