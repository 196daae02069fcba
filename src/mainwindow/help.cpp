/*
 * Copies one help topic, or the whole help file, into a plain-text file and into the OUTLINES
 * list, then opens the output window on them. The help file is a run of 80-character records whose
 * first record is an index of page counts per topic letter. The page counts say how far to read
 * past earlier topics and how much to take. Control characters at the start of a record mark
 * headings and the end of a topic's text.
 */
#include "state/help.h"

#include "core/fileslots.h"
#include "core/format.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/number.h"
#include "rt/strings.h"
#include "state/core.h"
#include "state/mainwindow.h"
#include "state/outputlist.h"
#include "state/printouts.h"
#include "state/textwindow.h"

namespace velnor {

namespace {

// The index counts in pages of 24 records, so a topic with a count of 2 takes 48 records.
constexpr int kRecord = 80;
constexpr int kPageRecords = 24;

// Every letter three times: a record found in it is a topic marker.
std::string markerText() {
    std::string t;
    for (char c = 'A'; c <= 'Z'; ++c) t += std::string(3, c);
    return t;
}

// The next record of the help file; a topic marker reads as a blank one.
std::string nextRecord(int ch, const std::string& markers) {
    std::string r = rt::InputChars(ch, kRecord);
    const std::string t = rt::Trim(r);
    // The test looks for a substring, so "BBB" is blanked, and so is a record holding just "B" or
    // "AB". The record keeps its full length, which leaves the page count right.
    if (!t.empty() && rt::InStr(markers, t) > 0) r = std::string(kRecord, ' ');
    return r;
}

// The first non-blank character of a record is Chr(1): the topic's text ends.
bool endsTopic(const std::string& r) {
    const size_t p = r.find_first_not_of(' ');
    return p != std::string::npos && r[p] == '\x01';
}

}  // namespace

void SHOWHELP() {
    int found = 0;
    OPENFL(found, 34, -1);
    if (!found) return;
    const int hlp = FILENUMS(34);
    int opened = 0;
    OPENFL(opened, 33, 0);
    if (ERRFLAG) {
        rt::CloseAllUnchecked();
        return;
    }
    const int txt = FILENUMS(33);
    const bool whole = HELPTOPIC == "A";
    OUTLINES.clear();
    OUTCAPT = "Help - " + MENUCAPT;
    const std::string markers = markerText();

    try {
        const std::string index = nextRecord(hlp, markers);
        // For the whole file the loop runs through all the letters and adds up their pages. An
        // empty HELPTOPIC runs it no times, so count stays 0 and just the title line is listed.
        const int last = whole ? 91 : (HELPTOPIC.empty() ? 0 : static_cast<unsigned char>(HELPTOPIC[0]));
        int skip = 0, count = 0, total = 0;
        for (int c = 65; c <= last; ++c) {
            // skip takes the previous letter's count before count is replaced. With an index of
            // "A02B01C03" and topic C, skip ends as 2 + 1 = 3 pages and count as 3.
            skip += count;
            const int p = rt::InStr(index, std::string(1, static_cast<char>(c)));
            count = p > 0 ? rt::CInt(rt::Val(rt::Mid(index, p + 1, 2))) : 0;
            total += count;
        }
        if (whole) {
            count = total;
            skip = 0;
        }
        std::string r = index;
        for (int i = 0; i < skip * kPageRecords; ++i) r = nextRecord(hlp, markers);
        // After the skip loop r is the last record before the topic, which serves as its title
        // line. With nothing to skip it is the index record itself.
        OUTLINES.push_back((whole ? std::string() : r) + " ");

        bool ended = false, afterBreak = false;
        for (int i = 0; i < count * kPageRecords; ++i) {
            r = nextRecord(hlp, markers);
            const bool b = endsTopic(r);
            if (!whole) {
                if (b) ended = true;
                if (ended) continue;
            } else if (b) {
                r = FFEED;
                afterBreak = true;
            } else if (afterBreak) {
                // Blank records after a page break are dropped, so the next topic starts at the
                // top of its page.
                if (rt::Trim(r).empty()) continue;
                afterBreak = false;
            }
            const bool heading = !r.empty() && r[0] == '\x02';
            const std::string shown = heading ? r.substr(1) : r;
            // The text file marks a heading with NOVALUE in front, while the window's copy gets
            // the bare words.
            rt::Print(txt, heading ? NOVALUE + shown : r);
            OUTLINES.push_back(shown + " ");
        }
    } catch (const rt::RtError& e) {
        // A help file shorter than its index says shows what was read.
        if (e.number != 62) {
            rt::CloseAllUnchecked();
            throw;
        }
    }
    rt::Close(hlp);
    rt::Close(txt);
    TXSLOT = 33;
    PRTROAD = 0;
    if (rt::Form* f = FORMTBL(1)) f->ShowModal();
}

}  // namespace velnor
