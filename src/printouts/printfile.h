#pragma once
// Print Manager printing of a text file through the printer object.
namespace velnor {

// Prints the file of the slot in a "Consolas" font fitted to 80 columns (85 from
// slot 30 on). header -1: the page header block (banner, MENUCAPT and page
// number) before the first line and at the top of every page the printer
// begins; 0: only at page-break lines of a plain printout. filter 1: commas
// print as blanks; 2: likewise inside "#START".."#END" blocks, whose marker
// lines print empty. With TXPRKIND set the file's style codes are interpreted
// and its page-break lines begin new pages. The slot is closed on every path;
// a printer failure is reported once and the document discarded (PRTABORT).
void PRTFILE(int slot, int header, int filter);

}  // namespace velnor
