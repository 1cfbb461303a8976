#include "platform/qt/ModelText.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

bool IsValidUtf8(const std::string& bytes, QString* decoded) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  *decoded = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !utf8.hasError();
}

}  // namespace

QString FromModelText(const std::string& bytes) {
  QString text;
  if (IsValidUtf8(bytes, &text)) return text;
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToModelText(const QString& text) { return text.toUtf8().toStdString(); }

QString WithLineBreaks(const QString& text) {
  QString broken = text;
  broken.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  broken.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return broken;
}

int CharacterIndexOfByte(const std::string& bytes, int offset) {
  const int end = std::clamp(offset, 0, static_cast<int>(bytes.size()));
  QString whole;
  if (!IsValidUtf8(bytes, &whole)) return end;  // Latin-1: a character per byte
  return static_cast<int>(QString::fromUtf8(bytes.data(), end).size());
}
