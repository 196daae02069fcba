#pragma once
// State of the run-sheet printouts and the printing layer.
//
// How a printout reaches paper. A producer never draws on the printer: it
// writes text files in VeTmp/, each replaced whole, and the text window shows
// and prints them.
//   slot 10  VELNOR.TXT   the plain printout: text only, no codes, no automatic
//                         page breaks. The run-sheet timer reads its table by
//                         column after the line that begins ">".
//   slot 11  VELNPC.TMP   its printer-coded twin: the same lines, each with the
//                         code strings of the chosen code set placed before the
//                         parts they style (the matching off code after the
//                         part), the margin LMARGIN at its start (after a leading
//                         pitch code where the producer writes one), and
//                         page-break lines. A line with no styling is the plain
//                         line. The clock labels copy slot 10 unchanged.
//   slots 12, 13  VELNPL1.TMP, VELNPL2.TMP  the run sheet's turning-point lists,
//                         plain and coded.
// Lines end in CR LF. The marks the print layer understands:
//   page break  a line holding only FFEED (Chr 12): the next line starts a new
//               page. The run sheet writes one to slot 11 when its line count
//               passes PCLINES (then counts from 0 again) and after each sheet;
//               the offset sheets after each leg but the last.
//   bold line   first character NOVALUE (Chr 255): printed bold without it; a
//               number above 0 right after the mark (up to the first blank) is
//               the section token shown before the page numbers of later page
//               titles. Only the help output writes them.
//   section     lines beginning "#START" / "#END" (case and leading blanks
//               ignored) frame the master files' data blocks; with the section
//               filter the marker lines print empty and commas print as blanks.
//   style code  one of PCPICA, PCNORM, PCCOND, PCCONDX, PCDBLW, PCDBLWX, PCBOLD,
//               PCBOLDX inside a line of slot 11 (or 13): switches the style of
//               what follows. With the Print Manager set (type 0) every code is
//               an ESC pair, so slot 11 less its pairs, margin blanks,
//               page-break lines and the lines a producer leaves empty there
//               reads as slot 10.
// What each road does with them:
//   Print Manager: a page break in a coded printout starts a new page unless it
//     is the file's last line; in a plain one the page header is printed in
//     place. Bold lines print bold, sections are filtered on request, style
//     codes of the type-0 set become colour, size and bold, other ESC pairs are
//     dropped.
//   Direct: every byte goes to the printer unchanged (Chr 12 is its form feed).
// Settings handed to the print layer:
//   PAGEJUMPN  set by the printable run sheet: PAGEJUMP x (offset argument - 1),
//              1 after a run sheet, 2 after a timer-offset sheet while Ctrl+J is
//              on, else 0; the Print Manager then starts the document and each
//              later page the printer begins on an even (1) or odd (2) page.
//              Direct printing ignores it. The main window's clear zeroes it.
//   TXPRKIND   (text window) not 0: print slot 11 and interpret its codes;
//              0: print the shown file as plain text.
//   MENUCAPT   (main window) the title in the page header of plain printouts.
//   PRTROAD    0 Print Manager printing, 1 direct printing.
#include <cstdint>
#include <string>

#include "rt/array.h"

namespace velnor {

// (0) the data-input mode of the run sheet last read (1 actual segment lengths,
// 2 progressive lengths within legs; 0 before any was read); (1..6) its print
// flags, -1 for yes.
inline rt::Array<int> RSOPTS(-1, 6);

// Left margin of the text printouts and the instructions document.
inline std::string LMARGIN;

// -1 while a printout is built (the row table it leaves is valid while set).
inline int RSFMTD = 0;
// Page jumps asked for by the printout last built (see above).
inline int PAGEJUMPN = 0;
// 0 Print Manager printing, 1 direct printing.
inline int PRTROAD = 0;

// Code strings of the chosen direct printer type (PRTCODES): pica and normal
// pitch, condensed on/off, double width on/off, bold on/off.
inline std::string PCPICA, PCNORM, PCCOND, PCCONDX, PCDBLW, PCDBLWX, PCBOLD, PCBOLDX;
// Left margin in characters of the coded file, and the lines after which its
// writer breaks the page.
inline int PCMARGIN = 0;
inline int PCLINES = 999;
// -1 for compact run sheets; the code set-up clears it.
inline int PCOMPACT = 0;
// Codes put before and after a coloured column of the offset sheets.
inline std::string PCOLPRE, PCOLPOST;

// Start values of the printout state.
void INITPRINTSTATE();

}  // namespace velnor
