// How much of the machine's memory this process holds.
#pragma once

namespace mall {

double ResidentMegabytes();
double PeakMegabytes();

}  // namespace mall
