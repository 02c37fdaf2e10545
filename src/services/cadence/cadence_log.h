// One log for everything that decides when an interstitial is shown, so that a late one can be explained.
#pragma once

#include <exception>
#include <string_view>
#include <type_traits>

namespace mall {

// Stamped with both clocks and the time scale.
void CadenceLog(std::string_view msg);
// Each distinct failure is logged once in a run: a guard is asked every frame.
void CadenceError(std::string_view where, const std::exception& error);

// Runs a step whose failure must not reach the kit. One that answers gives false, or 0, when it fails.
template <class Step>
std::invoke_result_t<Step> CadenceStep(std::string_view where, Step step) {
    try {
        return step();
    } catch (const std::exception& error) {
        CadenceError(where, error);
        return std::invoke_result_t<Step>();
    }
}

}  // namespace mall
