#pragma once
// The RC-A-0 fixture event with its course built, for the GPX and CSV tests,
// and the schema check of a GPX file.
#include <string>

#include "fixtureevent.h"

namespace velnor::test {

class OptionsEventTest : public FixtureEventFolder {
protected:
    // The fixture program folder with the event of Designation() active in the
    // standard role (vessel 1 at 10 knots), its course built and its pre-start
    // data read.
    void SetUp() override;
    // The first line of the event selection: RC-A-0 unless a test says otherwise.
    virtual std::string Designation() const { return "-0/-A/RC"; }
};

// Runs xmllint on a GPX file against the GPX 1.1 schema; "" when it is valid,
// else what xmllint said.
std::string SchemaErrors(const std::string& path);

}  // namespace velnor::test
