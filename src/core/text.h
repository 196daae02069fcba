#pragma once
// Small text tools for comma lines, notation texts, fixed-width lists, file
// names and folders, and the labels built from the view role and run-sheet mode.
// Paths are native: folders are separated and ended by "/".
#include <string>

namespace velnor {

// Character editing.

// Mode 0: every character find becomes the first character of replacement
// (deleted when it is empty); mode 1: every substring find becomes replacement;
// other modes: every character of the set find becomes the whole replacement,
// except characters that the replacement holds itself.
std::string FNREPL(int mode, const std::string& text, const std::string& find, const std::string& replacement);
// 1 / 2: left- / right-trimmed with c ensured at the start / end;
// -2 / -1: left- / right-trimmed less one c at the start / end; other modes "".
std::string FNEDGECH(int mode, const std::string& text, const std::string& c);
// Trimmed, then 0 no blanks, 1 single blanks, 2 no blanks after "-", "." or
// "`", 3 both 1 and 2, 4 empty or blank folder segments removed.
std::string FNSQUEEZE(int mode, const std::string& text);
// Tabs become blanks, dropped after a blank or at the start; text is changed
// so and the result is it trimmed.
std::string FNDELCH(std::string& text);
// Unless flag is -1, text is cut before its first "#"; the result is it trimmed.
std::string FNNOCMT(std::string& text, int flag);
// Text cut before the first of the markers k..6 of "*/\^@$".
std::string FNCUTMARK(const std::string& text, int k);
// Whether a code written in the instructions names the table waypoint of the
// bare designation given: the whole designation, or its number alone (its
// first word) when the designation goes on after a blank.
bool FNCODENAMES(const std::string& code, const std::string& bare);
// First position at or after start of any character of set; 0 when none.
int FNFIRSTCH(int start, const std::string& text, const std::string& set);
// Position of the n-th comma (the last one when there are fewer); 0 when none or n is 0.
float FNCOMMAPOS(int n, const std::string& text);
// Trimmed text between brackets of a kind (1 "()", 2 "[]", 3 "{}"): the first
// opening bracket when last is 0, else the last; its position goes to p
// (0 when there is none); "" when either bracket is missing.
std::string FNBRKTXT(int last, int kind, const std::string& text, int& p);
// The number in the brackets; above 4.999 in size it is metres, turned into NM.
float FNBRKVAL(int last, int kind, const std::string& text);
// 1-based entry number of item in a list of w-wide entries.
int FNLISTIDX(const std::string& list, const std::string& item, int w);
// a,b,c,d and ",e" unless e is the no-value marker.
std::string FNCSV5(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                   const std::string& e);

// File names and folders.

// "" when the name is fine, else the message naming the disallowed characters.
std::string CHKFNAME(const std::string& name, const std::string& allowed);
// "" when a name taken from a field (trimmed, without its folder) can name a
// file on any volume the program writes to, the removable ones included;
// else the reason, as "it holds a blank" or "it holds the character '/'".
std::string FNNAMECHK(const std::string& name);
// The file name of the GPX job's settings (the first item). It names a file
// in the target folder by itself, so it is checked as an event code is
// (FNSAFECODE), by the settings reader and by the GPX build.
std::string FNGPXNAME(const std::string& settings);
// Kind of the data folder in use: 1 current, 2 historical, 3 archived, else 0.
int FNDATAKIND();
// Folder part of a path that ends in a file name, with "/" at its end.
std::string FNFDIR(const std::string& path);
// File name without folder and extension.
std::string FNFBASE(const std::string& path);
// The mounted volume holding the path ("/" for a blank or relative path).
std::string FNDRIVE(const std::string& path);
// Trimmed path ending in "/".
std::string FNADDBS(const std::string& path);

// Labels.

// Run-sheet suffix of a mode (0 standard, 1 auxiliary) in the current role.
std::string FNRSSFX(int mode);
// " (Standard R/Sht)" or " (Aux. R/Sht)" for RSKIND.
std::string FNRSTYPE();
// "Standard R/Sht" or "Aux. R/Sht".
std::string FNRSTYPET();
// -1 when the active vessel's switches hold the character.
int FNVSW(const std::string& c);
// View role as a column group: 0 full, 1 standard, 2 committee, 3 competitor.
int ROLECOL();
// -1 when the trimmed text is an end-of-data marker line ">" or "<".
int FNISLTGT(const std::string& text);

}  // namespace velnor
