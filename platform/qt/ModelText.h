// Text between the window model and Qt. The model's text is 8-bit: file names
// and cue files on Linux are mostly UTF-8, scripts written on Windows are in
// its single-byte code page, Windows-1252 (quotes, dashes and the euro sign at
// 0x80..0x9F), and the program's own single-byte captions are in it too (the
// pound sign of the Delimiter menu is the byte 0xA3). So bytes that form valid
// UTF-8 are read as UTF-8 and any other text as Windows-1252
// (platform/text/CodePage.h); text typed into Qt goes back as UTF-8.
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
