#pragma once
// Lat/long texts (minutes from the event's whole-degree origin, "28.123-12.345"),
// their decimals, checks and conversions to the origin, transit, display, GPS
// and decimal-degree forms.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// Format settings, fields 0..3 by rows -2..3: (0, r) Long/Lat ratio method,
// (1, r) lat/long decimals, (2, r) distance decimals; row 0 is in force,
// row -1 the editor's working copy.
inline rt::Array2<int> FMTSET(0, 3, -2, 3);

// Decimals and widths in force (set by SETDECS).
inline int LLDEC = 3, LLWIDTH = 6;
inline int DISTDEC = 3, DISTWIDTH = 6;
inline int TPDEC = 3, TPWIDTH = 6;
inline float DISTSCALE = 1000.0f;
// Integer scales: (-2) 10, (0) 100, (1) 1000, (2) 10^LLDEC, (3) 10^DISTDEC,
// (4) 100, (5) 1000; (-12) is left by the printable run sheet.
inline rt::Array<int32_t> SCALE10(-15, 7);

// The largest minutes a lat/long part may hold.
inline constexpr double LLMAXMIN = 99.9999;
// A typed reference as the editor tidies a lat/long pair: blanks left out and
// the letter O after the first character read as the digit 0. The result is
// that text when it is latitude minutes, "-", longitude minutes, each part
// starting with a number from 0 to LLMAXMIN (what follows the number is not
// read, as the course builder reads it); "" when the text is no such pair,
// also when it holds a letter that makes it a heading form (M, S, A or T).
std::string FNLLPAIRTEXT(const std::string& typed);
// The same tidied text when it has the shape of a pair, whatever its minutes.
std::string FNLLPAIRSHAPE(const std::string& typed);
// For such a text, the parts past LLMAXMIN as typed ("latitude minutes of
// 150.000", both joined by " and "); "" when both are within.
std::string FNLLPASTMAX(const std::string& pair);
// Minutes from the origin that no real position reaches (about 166 degrees):
// within them a position scaled for the course box (x 100000) fits in 32 bits.
inline constexpr double LLFARMIN = 10000.0;

// Applies format-settings row r; returns the empty text.
std::string SETDECS(int r);
// Minutes with d decimals, two integer digits: 05.500, 28.123.
std::string FMTMIN(int d, double minutes);
std::string FMTMIN(int d, float minutes);
// Latitude and longitude minutes joined by "-".
std::string FMTLL(int d, double lat, double lon);
std::string FMTLL(int d, float lat, float lon);
std::string FNDASHJOIN(const std::string& a, const std::string& b);
// Position of the first "-" (0 when none).
int FNDASH(const std::string& t);
// Number before (1) or after (2) the first "-".
double FNDASHV(int part, const std::string& t);
// The minutes, or 99.9999 after a message when they exceed it.
double FNLLCHK(double m);
// 1/2 latitude/longitude of t1, 3/4 of t2 (checked); 5/6 t2 minus t1.
double FNLLPART(int part, const std::string& t1, const std::string& t2);
// Conversions by mode 1..8 (origin, transit, display, GPS, decimal degrees).
std::string LLCONV(int mode, const std::string& t);
// Minute checks for positions near a whole degree (modes 1 to 4). Mode 2
// counts into LINELNG(0..4) and (10..14), which the caller clears first; a
// file holding minutes of 60 or more crosses no degree by mode 3.
void LLMINCHK(int mode, std::string& t);
// Latitude or longitude factor in split field i (header field -i for i <= 0), 0.5 to 1.5 else 1.
double FNFACTOR(int i);
// Cosine of the latitude of the minutes in the origin's degree.
float FNCOSLAT(float minutes);

void INITLATLONG();

}  // namespace velnor
