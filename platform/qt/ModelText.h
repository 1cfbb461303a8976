// Text between the window model and Qt. The model's text is 8-bit: file names
// and cue files on Linux are UTF-8, while the program's own single-byte
// captions use the Latin-1 code page (the pound sign of the Delimiter menu is
// the byte 0xA3). So bytes that form valid UTF-8 are read as UTF-8 and any
// other text as Latin-1; text typed into Qt goes back as UTF-8.
#pragma once

#include <QString>
#include <string>

QString FromModelText(const std::string& bytes);
std::string ToModelText(const QString& text);

// A carriage return breaks the line, as a line feed does, and "\r\n" is one
// break: every break becomes '\n'.
QString WithLineBreaks(const QString& text);

// The character index in FromModelText(bytes) of byte offset `offset`.
int CharacterIndexOfByte(const std::string& bytes, int offset);
