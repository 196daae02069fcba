// The text rules of the options dialog's stored strings.
#include <gtest/gtest.h>

#include "core/messages.h"
#include "options/optionstrings.h"

namespace velnor {
namespace {

TEST(OptionStrings, ShownValuesAndIntervals) {
    const struct {
        const char* stored;
        const char* shown;
    } norm[] = {{".5", "0.5"}, {" .1 .25", "0.1 0.25"}, {"", ""}, {"10.00", "10.00"}, {"-30", "-30"}};
    for (const auto& c : norm) EXPECT_EQ(FNOPTNORM(c.stored), c.shown) << c.stored;

    const struct {
        const char* stored;
        const char* loaded;
        const char* packed;
    } intervals[] = {{"-30", "30B", "-30B"}, {"30", "30F", "30B"}, {"0.5B", "0.5B", "0.5B"},
                     {"2F", "2F", "2F"},     {"", "", "B"},         {" 3 0 ", "3 0F", "30B"}};
    for (const auto& c : intervals) {
        EXPECT_EQ(FNINTDIR(c.stored), c.loaded) << c.stored;
        EXPECT_EQ(FNINTPACK(c.stored), c.packed) << c.stored;
    }
}

TEST(OptionStrings, SplitsPairsAndUnits) {
    const auto parts = FNSPLITON("a~~b~", '~');
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2], "b");
    EXPECT_EQ(FNPART(parts, 9), "");
    EXPECT_EQ(FNSPLITON("", '~').size(), 1u);
    std::string a, b;
    FNPAIR("  30B   10.00 ", a, b);
    EXPECT_EQ(a + "|" + b, "30B|10.00");
    FNPAIR("6", a, b);
    EXPECT_EQ(a + "|" + b, "6|");

    const struct {
        const char* slot;
        const char* distance;
        const char* unit;
    } units[] = {{"0.1", "0.1", "M"}, {"0.1F", "0.1", "F"}, {"", "", "M"}, {"N", "", "N"}, {"0.2X", "0.2X", "M"}};
    for (const auto& c : units) {
        std::string d, u;
        FNUNITSPLIT(c.slot, d, u);
        EXPECT_EQ(d, c.distance) << c.slot;
        EXPECT_EQ(u, c.unit) << c.slot;
    }
}

TEST(OptionStrings, FolderHistory) {
    const struct {
        std::vector<std::string> entries;
        const char* text;
        int selected;
        const char* fresh;
        const char* packed;
        std::vector<std::string> after;
    } cases[] = {
        // Another letter case replaces the listed spelling; nothing is added.
        {{"/media/usb/GPX", "/tmp/x"}, "/media/USB/gpx/", 1, "/media/USB/gpx/", "/media/USB/gpx~/tmp/x~0",
         {"/media/USB/gpx", "/tmp/x"}},
        // A new folder goes first and is selected.
        {{"/a", "/b"}, "/c", 1, "/c/", "/c~/a~/b~0", {"/c", "/a", "/b"}},
        // Blank entries are dropped from the row.
        {{"/a", " "}, "/a", 0, "/a/", "/a~0", {"/a", ""}},
        {{}, "", -1, "", "0", {}},
    };
    for (auto c : cases) {
        int sel = c.selected;
        EXPECT_EQ(FNPACKFOLDERS(c.entries, c.text, sel, c.fresh), c.packed) << c.text;
        EXPECT_EQ(c.entries, c.after) << c.text;
    }
}

TEST(OptionStrings, PathsAndSeparators) {
    const struct {
        const char* path;
        bool ext;
    } paths[] = {{"/x/y.csv", true}, {"/x/y", false}, {"/x.d/y", false}, {"/x/", false}, {"y.csv", true}, {"", false}};
    for (const auto& c : paths) EXPECT_EQ(FNHASEXT(c.path), c.ext) << c.path;

    EXPECT_EQ(FNSEPCH("/a/b", 7), 0);
    // The settings keep a comma and an apostrophe; job 4's header fields cannot hold the comma.
    EXPECT_EQ(FNSEPCH("/Bob's a,b/c~d", 7), '~');
    EXPECT_EQ(FNSEPCH("/a,b/c~d", 4), ',');
    EXPECT_EQ(FNSEPCH("/a`b", 2), '`');
    EXPECT_NE(FNSEPMSG("/a|b", '|').find("character  |  "), std::string::npos);
    // A picked path of any length is quoted as every box quotes one: its
    // start and its end on one line, never the whole of a long one.
    const std::string picked = "/club/" + std::string(2443, 'f') + "\nx/y.csv";
    ASSERT_EQ(picked.size(), 2457u);
    const std::string said = FNSEPMSG(picked, '\n');
    EXPECT_NE(said.find("  /club/fff"), std::string::npos) << said;
    EXPECT_NE(said.find("f?x/y.csv\r\n"), std::string::npos) << said;
    for (size_t at = 0, end = 0; end != std::string::npos; at = end + 2) {
        end = said.find("\r\n", at);
        EXPECT_LE((end == std::string::npos ? said.size() : end) - at, static_cast<size_t>(MSGPATHMAX));
    }

    const struct {
        const char* typed;
        const char* result;
    } defaults[] = {{"", "/d/RC-A-0.csv"},
                    {"/u/old/name.csv", "/u/old/RC-A-0RS_Dat.csv"},
                    {"/u/new", "/u/new/RC-A-0RS_Dat.csv"}};
    for (const auto& c : defaults)
        EXPECT_EQ(FNDEFPATH(c.typed, "/d/RC-A-0.csv", "RC-A-0RS_Dat.csv"), c.result) << c.typed;
}

}  // namespace
}  // namespace velnor
