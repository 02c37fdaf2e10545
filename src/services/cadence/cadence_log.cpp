/*
 * Writes the cadence lines with their time stamps and drops an error line that this run has logged
 * before.
 */
#include "services/cadence/cadence_log.h"

#include <set>
#include <string>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/text/format.h"
#include "engine/time.h"

namespace mall {

namespace {

PerRun<std::set<std::string>> cadenceErrors;

}  // namespace

void CadenceLog(std::string_view msg) {
    Log::Info(
        Format("[InterCadence] t={0:0}s real={1:0}s ts={2:0.##} {3}", Time::Now(), Time::Real(), Time::Scale(), msg));
}

void CadenceError(std::string_view where, const std::exception& error) {
    const std::string line = Format("ERROR in {0}: {1}: {2}", where, TypeName(typeid(error)), error.what());
    // The whole line is the key: the same error from another step, or with another message, is
    // logged again.
    if (cadenceErrors->insert(line).second) CadenceLog(line);
}

}  // namespace mall
