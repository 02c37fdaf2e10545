#include "kit/runtime/kit_log.h"

#include "engine/app.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/per_run.h"

namespace mall::kit {
namespace {

PerRun<bool> debugEnabled{true};
PerRun<bool> filterInstalled;

}  // namespace

bool KitLog::DebugEnabled() { return *debugEnabled; }
void KitLog::SetDebugEnabled(bool enabled) { *debugEnabled = enabled; }

std::string KitLog::Describe(const std::exception& exception) {
    return TypeName(typeid(exception)) + ": " + exception.what();
}

void KitLog::WriteInfo(const std::string& line) { Log::Info(line); }
void KitLog::WriteWarning(const std::string& line) { Log::Warning(line); }
void KitLog::WriteError(const std::string& line) { Log::Error(line); }

void ZavLogFilter::Apply(bool enableDebugLogs) {
    if (enableDebugLogs || App::Settings().isDevelopmentBuild || std::exchange(*filterInstalled, true)) return;
    const auto inner = std::make_shared<Log::Handler>();
    *inner = Log::SetHandler([inner](LogLevel level, std::string_view line) {
        const bool hidden = level == LogLevel::Info && line.starts_with(KitLog::kPrefix);
        if (!hidden && *inner) (*inner)(level, line);
    });
}

}  // namespace mall::kit
