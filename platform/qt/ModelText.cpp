/*
 * Converts between the model's 8-bit text and Qt's UTF-16, including line breaks and byte offsets.
 */
#include "platform/qt/ModelText.h"

#include <algorithm>

#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"

QString FromModelText(const std::string& bytes) {
  const std::string utf8 = DisplayTextUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToModelText(const QString& text) { return text.toUtf8().toStdString(); }

QString WithLineBreaks(const QString& text) {
  QString broken = text;
  // Pairs go first; otherwise "\r\n" would turn into two breaks.
  broken.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  broken.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return broken;
}

int CharacterIndexOfByte(const std::string& bytes, int offset) {
  const int end = std::clamp(offset, 0, static_cast<int>(bytes.size()));
  // Windows-1252: a character per byte, each below U+10000, so one UTF-16 unit.
  if (!IsValidUtf8(bytes)) return end;
  // Decodes just the bytes before the offset and counts UTF-16 units: a two-byte "é" counts 1, a
  // four-byte emoji 2.
  return static_cast<int>(QString::fromUtf8(bytes.data(), end).size());
}
