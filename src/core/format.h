#pragma once
// Number and text formatting that every file and printout is written with.
// Float and double arguments round on their own 7- and 15-digit forms, so each
// function keeps both overloads: callers pass the type the value has.
#include <cstdint>
#include <type_traits>
#include <string>

namespace velnor {

std::string FMTNUM(double value, int d, int w);
std::string FMTNUM(float value, int d, int w);
std::string FMTNUM(int value, int d, int w);
std::string FMTNUMB(double value, int d, int w);
std::string FMTNUMB(float value, int d, int w);
std::string FMTNUMD(double value, int d, int w);
std::string FMTNUMD(float value, int d, int w);
// FMTNUM for a column the figure may outgrow: right-justified in w
// characters while it leaves a blank before it, else whole after one blank.
std::string FMTNUMW(double value, int d, int w);
std::string FMTNUMW(float value, int d, int w);
// FMTNUM for a comma field its readers split and trim: right-justified in w
// characters, or the whole figure when it is longer (never cut).
std::string FMTNUMG(double value, int d, int w);
std::string FMTNUMG(float value, int d, int w);
std::string FMTNUMT(double value, int d, int w);
std::string FMTNUMT(float value, int d, int w);
std::string FMTNUMT(int value, int d, int w);
std::string FMTNUMF(float v, int w);
std::string FMTNUM1(float v, int32_t w);
std::string FMTNUMZ(int m, double value, int r);
std::string FMTNUMZ(int m, float value, int r);
float FNRND5(double value);

std::string FNSTR(double value);
std::string FNSTR(float value);
std::string FNSTR(int value);
std::string FNSTRS(double value);
std::string FNSTRS(float value);
std::string FNSTRS(int value);
std::string FNSTR2(int value);
std::string FNZNUM(double value, int n);
std::string FNZPAD(const std::string& text, int n);
std::string FNSIGN(double value);

int FNBLANK(const std::string& text);
std::string FNTRIM(const std::string& text);
std::string FNUTRIM(const std::string& text);
std::string FNUPTRIM(const std::string& text);
std::string FNRJUST(const std::string& text, int n);
std::string FNRJUSTX(const std::string& text, int n);
std::string FNLJUST(const std::string& text, int n);
int FNYES(const std::string& text);
std::string FNYN(int flag);
std::string FNCRLF(int flag);
std::string FNIFSTR(const std::string& text, int flag);
double FNCHOOSE(double a, double b, int flag);
int FNISSTART(const std::string& text);
int FNISEND(const std::string& text);

std::string FNPK3(int32_t n);
int32_t FNUNPK3(const std::string& text);
std::string FNPK2(int n);
int FNUNPK2(const std::string& text);
// Two bytes, high first: n \ 256 and n Mod 256 (0..65535, else error 5).
std::string FNPKB2(int32_t n);
int32_t FNUNPKB2(const std::string& text);

// A typed field of a packed record. Kinds -1/9 text, 0/10 leading number,
// 1/11 three-character base 255, 2/12 two-byte, 3/13 two-character base 58;
// kinds below 9 address entry p of width n, kinds 9..13 the n characters from p.
struct FieldValue {
    std::string text;
    double number = 0;
};
FieldValue GETFLD(int& k, const std::string& record, int p, int n);

// The leading number of a text (blanks skipped anywhere).
double FNVAL(const std::string& text);
// Whether the text, blanks left out, is one plain decimal number: an optional
// sign, digits and at most one point, nothing else. Its value goes to value.
bool FNNUMTEXT(const std::string& text, double& value);

}  // namespace velnor
