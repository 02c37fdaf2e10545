/*
 * Looks for a label in /proc/self/status and converts the kilobytes after it, so 204800 gives 200;
 * a label that is not found throws, rather than reporting 0.
 */
#include "playtest/memory_use.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace mall {
namespace {

double Megabytes(const std::string& label) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (double kilobytes = 0; word == label && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("The system does not say how much memory is in use");
}

}  // namespace

double ResidentMegabytes() { return Megabytes("VmRSS:"); }
double PeakMegabytes() { return Megabytes("VmHWM:"); }

}  // namespace mall
