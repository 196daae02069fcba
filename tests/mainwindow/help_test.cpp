// The help viewer on the fixture help file: topics, the whole guide, headings,
// topic ends, markers, and files that are missing or shorter than their index.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/fileslots.h"
#include "state/core.h"
#include "state/help.h"
#include "state/mainwindow.h"
#include "state/outputlist.h"
#include "state/printouts.h"
#include "state/textwindow.h"
#include "testsupport.h"

namespace velnor {
namespace {

using test::Slurp;
using test::Lines;
using test::Spit;

std::string Rec(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

class Help : public test::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SETFNAMES();
        FORMTBL(1) = &form;
        form.Watch("OUTCAPT", OUTCAPT);
        form.script = [this] { shown.push_back(OUTLINES); };
        CopyFixture("help/VELNO.HLP", "VELNO.HLP");
        MENUCAPT = "OVERVIEW of Velnor";
        // Set to a nonzero value so that the first test can see SHOWHELP bring it to 0.
        PRTROAD = 1;
    }
    // Clears the copies first, so a list from an earlier topic cannot be returned; an empty result
    // means the form was not shown.
    std::vector<std::string> Show(const std::string& topic) {
        HELPTOPIC = topic;
        shown.clear();
        SHOWHELP();
        return shown.empty() ? std::vector<std::string>{} : shown.back();
    }

    test::RecordingForm form;
    std::vector<std::vector<std::string>> shown;
};

TEST_F(Help, TopicShowsItsPagesUpToItsEnd) {
    const std::vector<std::string> list = Show("B");
    ASSERT_EQ(form.shows.size(), 1u);
    EXPECT_EQ(form.At(0, "OUTCAPT"), "Help - OVERVIEW of Velnor");
    EXPECT_EQ(TXSLOT, 33);
    EXPECT_EQ(PRTROAD, 0);
    const std::vector<std::string> txt = Lines(Slurp(FILENAMES(33)));
    ASSERT_EQ(txt.size(), 25u);
    for (const std::string& l : txt) EXPECT_EQ(l.size(), 80u);
    // The marker byte takes the first column, so 79 characters of the record follow it and the
    // line stays 80 long.
    EXPECT_EQ(txt.front(), "\xff" + Rec("OVERVIEW").substr(0, 79));
    EXPECT_EQ(txt[1], Rec("Line one of B."));
    EXPECT_EQ(txt.back(), Rec("Page two of B."));
    // One blank opening line and the 25 lines of the file, so list[i] belongs to txt[i - 1]. The
    // marker byte is dropped from the list, which makes list[1] 79 + 1 = 80 characters where the
    // others have 81.
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list[0], Rec("") + " ");
    EXPECT_EQ(list[1], Rec("OVERVIEW").substr(0, 79) + " ");
    for (size_t i = 2; i < list.size(); ++i) EXPECT_EQ(list[i], txt[i - 1] + " ");
    EXPECT_EQ(Slurp(FILENAMES(33)).find("Hidden"), std::string::npos);
}

TEST_F(Help, WholeGuideBreaksPagesAtTopicEnds) {
    const std::vector<std::string> list = Show("A");
    const std::vector<std::string> txt = Lines(Slurp(FILENAMES(33)));
    ASSERT_EQ(txt.size(), 71u);
    EXPECT_EQ(txt[0], "\xff" + Rec("CONTENTS").substr(0, 79));
    EXPECT_EQ(txt[22], "\f");
    EXPECT_EQ(txt[23], "\xff" + Rec("OVERVIEW").substr(0, 79));
    EXPECT_EQ(txt[48], "\f");
    EXPECT_EQ(txt[49], Rec("Hidden text."));
    EXPECT_EQ(txt[70], Rec(""));  // the last topic's marker
    ASSERT_EQ(list.size(), 72u);
    EXPECT_EQ(list[0], " ");
    EXPECT_EQ(list[24], Rec("OVERVIEW").substr(0, 79) + " ");
}

TEST_F(Help, TopicWithoutPagesShowsOnlyItsOpeningLine) {
    const std::vector<std::string> list = Show("Y");
    EXPECT_EQ(list, std::vector<std::string>{Rec("") + " "});
    EXPECT_EQ(Slurp(FILENAMES(33)), "");
}

TEST_F(Help, MissingFileShowsNothing) {
    std::remove(FILENAMES(34).c_str());
    Show("B");
    EXPECT_TRUE(form.shows.empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Help, FileShorterThanItsIndexShowsWhatWasRead) {
    // 80 * 30 + 40 = 2440 bytes leave thirty blocks of 80 and half of another, so the topic breaks
    // off after 5 lines; the list has 6 with its opening line.
    Spit(FILENAMES(34), Slurp(FILENAMES(34)).substr(0, 80 * 30 + 40));
    const std::vector<std::string> list = Show("B");
    ASSERT_EQ(form.shows.size(), 1u);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(Lines(Slurp(FILENAMES(33))).size(), 5u);
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace velnor
