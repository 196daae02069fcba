/*
 * Prepares the event the options tests run on and checks GPX files with xmllint. SetUp activates
 * the event, builds its course and then reads its pre-start data, and last clears the recorded
 * messages so that a test sees only its own. SchemaErrors runs xmllint as a child process and
 * turns its exit status and output into one string.
 */
#include "optionsfixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "core/fileslots.h"
#include "core/masterdata.h"
#include "core/tables.h"
#include "course/coursebuilder.h"
#include "course/prestart.h"
#include "course/revised.h"
#include "rt/files.h"
#include "state/core.h"
#include "state/course.h"
#include "state/options.h"

extern char** environ;

namespace velnor::test {

void OptionsEventTest::SetUp() {
    FixtureEventFolder::SetUp();
    PTHPATH = progdir + "VELNO.PTH";
    for (const std::string& d : {GPXDIR, CSVDIR})
        if (!rt::DirExists(d)) rt::MkDir(d);
    Event(Designation());
    BUILDCRSE(-1);
    ASSERT_EQ(ERRFLAG, 0);
    BLDPRST();
    ASSERT_EQ(ROLECOMP, 0);
    ASSERT_FLOAT_EQ(VSPEED(ACTVES), 10.0f);
    ui.Reset();
}

std::string SchemaErrors(const std::string& path) {
    const std::string out = path + ".lint";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above: stderr is made a copy of the stdout already sent to the file, so
    // both end up there.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args = {"xmllint", "--noout", "--schema", Fixture("gpx-1.1.xsd"), path};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the process is
    // started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "xmllint could not be started";
    int status = 0;
    // The output file is complete only once the child has ended.
    waitpid(pid, &status, 0);
    const std::string said = Slurp(out);
    rt::KillFile(out);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    // An empty result means valid, so a silent failure needs a text of its own.
    return said.empty() ? "xmllint failed" : said;
}

}  // namespace velnor::test
