#pragma once
// Byte-wise string functions with the old run time's 1-based positions.
// Text is single-byte (Windows-1252) and passes through unchanged.
#include <string>
#include <vector>
#include <string_view>

namespace rt {

inline int Len(std::string_view s) { return static_cast<int>(s.size()); }

// Mid(s, start[, length]): 1-based; start below 1 raises error 5.
std::string Mid(std::string_view s, int start);
std::string Mid(std::string_view s, int start, int length);
// Mid statement: overwrites characters of s from start with text, never growing s.
void MidAssign(std::string& s, int start, int length, std::string_view text);
void MidAssign(std::string& s, int start, std::string_view text);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);

// InStr: position of find in s at or after start (1-based), 0 when absent.
// An empty find gives start when start <= Len(s)+1.
int InStr(int start, std::string_view s, std::string_view find);
inline int InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }
// Case-insensitive (ASCII) form, as the text-compare mode gave.
int InStrText(int start, std::string_view s, std::string_view find);
int InStrRev(std::string_view s, std::string_view find);

// Trims remove the blank character only (not tabs).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);  // ASCII letters only
std::string LCase(std::string_view s);
std::string Space(int n);
std::string String(int n, char c);
std::string Chr(int code);  // 0..255, else error 5
int Asc(std::string_view s);  // code of the first byte (0..255); empty text raises 5
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
// The parts of a text between the separators, each trimmed (an empty text is one empty part).
std::vector<std::string> SplitTrim(std::string_view s, char sep);
// The lines of a text as LineInput reads them from a file: CR LF, LF or CR end
// a line, and a last line needs no end. Views into the text.
std::vector<std::string_view> TextLines(std::string_view text);

// Compares ignoring ASCII letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// DOS wildcard match: "?" any one character, "*" any run; case ignored.
bool WildMatch(std::string_view pattern, std::string_view name);

// Windows-1252 text and UTF-8, as the file system names files. Bytes that
// already form UTF-8 pass unchanged, so a name read from the disk (or a path
// made of it and typed text) comes out right.
std::string Cp1252ToUtf8(std::string_view s);
// The Unicode character of a Windows-1252 byte (the code page's five holes
// give their Latin-1 control characters), and a character added as UTF-8.
char32_t Cp1252Char(unsigned char b);
void AppendUtf8(std::string& out, char32_t c);
// UTF-8 text as Windows-1252 when it is valid UTF-8 and every character has a
// byte in the code page; otherwise the bytes as they are.
std::string Utf8ToCp1252(std::string_view s);
// A file's name (UTF-8 bytes from the disk) the program's text shows whole
// and opens again: every character has a byte in the code page and the
// Windows-1252 text turns back into exactly these bytes.
bool ShownAsCp1252(std::string_view name);

}  // namespace rt
