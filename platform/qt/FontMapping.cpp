#include "platform/qt/FontMapping.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/qt/ModelText.h"

namespace {

// Faces that Windows dialogs name; none is installed on Linux, and
// fontconfig's own fallback for them (DejaVu Sans) is too wide for the layout.
constexpr std::array<std::string_view, 5> DialogFaces = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
                                                         "Microsoft Sans Serif", "Tahoma"};
constexpr const char* DialogFamily = "Liberation Sans";

}  // namespace

int PixelSizeOfPointTenths(int pointSizeTenths) {
  // px = pt * 96 / 72, in tenths of a point, rounded half up: 200 -> 26.67 -> 27.
  return std::max(1, (pointSizeTenths * 96 + 360) / 720);
}

QString FontFamilyOf(const std::string& face) {
  if (std::find(DialogFaces.begin(), DialogFaces.end(), face) != DialogFaces.end()) {
    return QString::fromLatin1(DialogFamily);
  }
  return FromModelText(face);
}

QFont FontFromRecord(const FontRecord& record, const QFont& fallback) {
  QFont font = fallback;
  if (!record.face.empty()) font.setFamily(FontFamilyOf(record.face));
  if (record.pointSizeTenths > 0) font.setPixelSize(PixelSizeOfPointTenths(record.pointSizeTenths));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 1, 1000)));
  return font;
}
