// Menu captions for Qt. Both mark a mnemonic with '&' and write a literal one
// as "&&"; a caption with no mnemonic of its own gets its first character as
// one, so that every menu can be worked from the keyboard (Alt+F opens
// "File", then the first letters pick the items).
#pragma once

#include <QString>
#include <string>

QString MenuCaption(const std::string& caption);
