#pragma once
// The text rules of the options dialog's stored strings: how a stored value is
// shown, how the rows are packed back, the GPX target-folder history and the
// tests a path must pass before it is kept.
#include <string>
#include <vector>

namespace velnor {

// A stored value as a row shows it: trimmed, every " ." made " 0." (".5" shows "0.5").
std::string FNOPTNORM(const std::string& value);
// An interval without a direction letter (an older entry): a leading "-"
// means stepping back ("-30" gives "30B"), else forward ("30" gives "30F").
std::string FNINTDIR(const std::string& interval);
// An interval row packed: blanks removed, "B" added when it has no direction letter.
std::string FNINTPACK(const std::string& interval);
// Splits on a separator; an empty text gives one empty item.
std::vector<std::string> FNSPLITON(const std::string& text, char sep);
// Item k (from 0) of a split, "" past its end.
std::string FNPART(const std::vector<std::string>& parts, size_t k);
// The two values of a group that holds them blank-separated, each trimmed.
void FNPAIR(const std::string& group, std::string& first, std::string& second);

// Job 3's unit slot: the distance and the unit letter ("M" when none of "F", "M", "N" ends it).
void FNUNITSPLIT(const std::string& slot, std::string& distance, std::string& unit);

// Job 2's target-folder history packed from its entries: an entry equal to the
// box text apart from letter case takes the text's spelling and is selected;
// with no match a non-blank newFolder is put first and selected. Entries and
// the selection are updated; the packed row is returned.
std::string FNPACKFOLDERS(std::vector<std::string>& entries, const std::string& text, int& selected,
                          const std::string& newFolder);

// The characters the option strings use as separators: a value holding one breaks its string.
inline constexpr const char* kSettingsSeparators = "~|`";
// What a job's values cannot hold: the separators, and for job 4, whose
// values go into the instructions header's comma fields, the comma too.
std::string FNREFUSEDCH(int job);

// Whether the path names a file with an extension (the text after its folder part holds ".").
bool FNHASEXT(const std::string& path);
// The first character of the text that job cannot keep (FNREFUSEDCH, or a
// line break, which the settings file's lines cannot hold); 0 when there is none.
char FNSEPCH(const std::string& text, int job);
// The message refusing a picked folder or file that holds character c.
std::string FNSEPMSG(const std::string& path, char c);
// The path's folder part ending in "/" with name after it (a path without "."
// is all folder).
std::string FNSWAPNAME(const std::string& path, const std::string& name);
// Jobs 7 to 9's Default: a blank path takes the default, else FNSWAPNAME.
std::string FNDEFPATH(const std::string& path, const std::string& deflt, const std::string& name);

}  // namespace velnor
