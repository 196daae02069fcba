#pragma once
// The notation field of instruction, course and run-sheet lines: keyword tests
// and the parsers of the arc, speed-change, stage and pre-start parameters.
// Keyword tests return -1 for true and 0 for false.
#include <cstdint>
#include <string>

namespace velnor {

// Position of keyword n in the text, both upper-cased; 0 when absent.
int FNKWPOS(int n, const std::string& text);
// Keyword n occurs in the text, letter case ignored.
int FNKWHAS(int n, const std::string& text);
// "START OF EVENT" or "START OF STAGE" occurs (letter case ignored).
int FNISSTARTEV(const std::string& text);
// "START OF PRE-START", "START OF EVENT" or "START OF STAGE" occurs.
int FNISSTARTANY(const std::string& text);
// The first instruction line's notation opens pre-start legs that run to a
// "START OF EVENT" on a later line (`laterStart`): that line is the start, so
// the first keeps its notation instead of being made the start as well.
int FNPRESTARTLEAD(const std::string& first, bool laterStart);
// The trimmed text starts with character k (1..3) of "*!.".
int FNLEADCH(int k, const std::string& text);
// The trimmed text starts with "*" or "!".
int FNISCMT(const std::string& text);
// Minus the position of "OF-"; else the position of "OF+"; 0 when neither
// (letter case as written).
int FNOFPOS(const std::string& text);
// Course line i lies in an arc: its notation holds "ARC End", or the
// notations of lines i - 1 and i both hold "ARC START".
int FNINARC(int i);

// Parses the "ARC START" parameters of a notation into ARCREC. With flag set
// (course builder) it turns the arriving bearing in ARCREC(9) into the chord
// bearing; with flag 0 it places the arc at T/Pnt i of the in-memory course.
// A failure shows "ERROR - Arc Parameters" and sets ERRFLAG; `where`, the
// file and line the notation was read from, stands under it.
void ARCPARM(const std::string& text, int i, int flag, const std::string& where = {});
// Where T/Pnt i of the in-memory course came from (the course file and its
// T/Pnt line), for ARCPARM.
std::string FNARCWHERE(int i);
// Limits of an arc, beyond any real course: the course box and the segment
// points stay inside what they can hold.
inline constexpr float ARCMAXSWEEP = 360.0f;  // degrees
inline constexpr float ARCMAXRADIUS = 99.0f;  // NM
// "" when the arc text's sweep and radius keep the limits above, else the reason.
std::string ARCCHK(const std::string& text);
// Divides the current arc into segments of ARCREC(10) metres: with n 0 on
// entry n becomes the segment count; with mode non-zero and n above 1 the n - 1
// inner points (both sides of the arc when offset o is above 1e-6) go to
// RSLNG. A negative scale r means plane coordinates x 1000. No trap of its
// own: a zero scale raises 11 and a count past RSLNG raises 9 to the caller.
void ARCSEGS(int mode, float a0, double& r, float o, int& n, float& step);
// The speed a "START OF SPEED" notation sets: "@v", bounded by ">x" (only
// vessels above x) and "<y" (only vessels below y); @ negative gives the
// default speed, below 1 the current one.
void SPDPARM(const std::string& text, float current, double deflt, float& newSpeed);
// Adds a stage gap ("/minutes") or a stage run ("\speed\distance") to time
// (milliseconds) and sets done to -1; text is cut to the parameter part. A
// failure shows "ERROR - Stage Parameters", sets ERRFLAG and leaves text and
// time as they were.
// A time it cannot read is reported naming the file and line, when given.
void STGPARM(std::string& text, int32_t& time, int& done, const std::string& file = {}, int line = 0);
// Parses the pre-start data text (counts, lengths, headings joined by "`")
// of row r into PSVALS; only modes 1 and -1 work. A text that PSDATACHK
// refuses raises error 6 with its reason.
void PRESTDAT(int mode, int r, const std::string& data);

// Limits of the pre-start data, far beyond any real event: they keep every
// loop, every scaled value and the value lists inside what the program holds.
inline constexpr int PSMAXCOUNT = 99;      // legs (or rows of one leg) per stage
inline constexpr double PSMAXLEN = 99.0;   // NM per leg
inline constexpr double PSMAXHDG = 360.0;  // degrees, either sign
inline constexpr int PSMAXVALUES = 64;     // values per list
// "" when the pre-start data text keeps the limits above, else what is wrong
// ("a length of 2500 is outside 0 to 99 NM").
std::string PSDATACHK(const std::string& data);

// A sighting's offset notation as its readers take it: the last closed
// bracket of a description that reads as one, in the forms FNOFFTXT writes
// ("{146p}", "<3s>", "{370s-1.7x}") or in round brackets as crews type them
// ("(146P)", "(0.25P0.1)", "(S@50)"); a note in brackets after it, or a
// bracket left open, does not hide it. Without such a bracket, the last
// closed round pair (a distance typed without its side).
struct SightBracket {
    int open = 0;         // position of the opening bracket; 0 when there is none
    std::string inside;   // the text between the brackets, trimmed
    float distance = 0;   // NM: round brackets above 4.999 and the builder's forms always hold metres
    int side = 0;         // position in inside of its first "S" or "P", either case; 0 when none
    bool port = false;    // round brackets: a "P" anywhere; the builder's forms: the side letter
    std::string after;    // what follows the side letter, less the builder's transit ratio ("-1.7x")
};
SightBracket FNSIGHTBRK(const std::string& text);

}  // namespace velnor
