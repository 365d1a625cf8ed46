// The pinyin short code (拼音简码): one capital letter per character of a name,
// the initial of the character's reading, found from where the character's
// code page 936 code lies in the GB2312 order.
#pragma once

#include <QString>

namespace catalogue {

// The initial of the first character of mystr: a letter for a first-level
// GB2312 character, "Z" from 匝 upward (second level and GBK above it), "0"
// for a double-byte code below 啊 (full-width forms, punctuation); a Latin
// letter as its capital; any other character unchanged. mystr must not be empty.
QString py(const QString& mystr);

// The short code of a whole name: py of every character in turn, so the code
// is as long as the name (blanks stay blanks). An empty name gives "".
QString BuildShortCode(const QString& name);

// The character's code page 936 code (lead byte high), or 0 when the character
// is single-byte or has no code in the code page.
unsigned GbkCode(char32_t ch);

}  // namespace catalogue
