/*
 * Marks the first visible character of a caption as its mnemonic, unless the caption already marks
 * one.
 */
#include "platform/qt/MenuCaption.h"

#include <QRegularExpression>

#include "platform/qt/ModelText.h"

namespace {

bool HasMnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return true;
    ++i;  // "&&" is a literal '&'
  }
  return false;
}

}  // namespace

QString MenuCaption(const std::string& caption) {
  const QString text = FromModelText(caption);
  if (text.isEmpty() || HasMnemonic(text)) return text;
  const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("\\S")));
  // A leading literal "&&" stays as it is, since one more '&' in front would change how the three
  // pair up.
  if (first < 0 || text[first] == QLatin1Char('&')) return text;
  QString marked = text;
  marked.insert(first, QLatin1Char('&'));
  return marked;
}
