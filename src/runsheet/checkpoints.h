#pragma once
// Check points on the T/Pnt run sheet: with check-point processing on, the
// run-sheet builder places each check point on its leg and this topic works
// out the crew positions along its CP line, writes the crew GPS report
// (VELNOR.TXT and its printer-coded copy), the paste file VECPTS.TMP and the
// CP lines the plot draws, and checks the CPs against the guidelines.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fileslots.h"
#include "rt/array.h"
#include "runsheet/sightings.h"
#include "state/core.h"

namespace velnor {

// One build's check-point work.
class CheckPoints {
public:
    // mode -1 places the check points (paste file, guideline check), 1 the crews
    // (accessibility check); chart: marks located by their chart position.
    void Open(int mode, bool chart);
    // The CP number a waypoint is on this leg (0 none).
    int Find(int r, int leg) const;
    // Reports a CP without a table position (once per build and designation); true when it has none.
    bool Missing(int r);
    // The additions to the candidate just added for CP n seen from the leg.
    void AddSighting(Candidates& cands, int n, int r, float bearing, int32_t offset);
    // A written CP row: its progressive distance, report line and crew rows.
    void Row(const Candidates& cands, int idx, int32_t courseDist, int32_t pos, int leg, int32_t legLen);
    void ClosePaste();
    // The finishing note and the guideline or accessibility check.
    void Finish();
    // Puts the report and the paste file in place once the build is complete;
    // until then (and after a failure) the earlier ones stay.
    void Place();
    // Throws away what a failed build wrote of them.
    void Discard() { files_.clear(); }

private:
    void Guidelines();
    void Accessibility();
    void CrewRows(int n, const std::string& rec, const std::string& legOn);

    int mode_ = -1;
    bool chart_ = false;
    int rows_ = 0;
    rt::Array<int> rowCp_{1, CPMAX};
    rt::Array<int> rowLeg_{1, CPMAX};
    rt::Array<int32_t> rowPos_{1, CPMAX};
    rt::Array<int32_t> rowLen_{1, CPMAX};
    rt::Array<int32_t> markOffset_{0, CPMAX};
    std::string reported_;
    // The report's files by slot, put in place together.
    std::vector<std::pair<int, std::unique_ptr<WholeFile>>> files_;
};

}  // namespace velnor
