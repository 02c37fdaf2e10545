// How a stand-in answers: on a later frame, never inside the call, on real time.
// Answers still waiting when the run ends are dropped, before any stand-in is destroyed.
#pragma once

#include <functional>
#include <string_view>

#include "sdk/services.h"

namespace mall::sdk {

// Runs the action on the first later frame by which that much real time has passed. Due actions keep their order.
void Later(double seconds, std::function<void()> action);

// Answers a call as the profile scripts it under that name:
//   <call>.delay    seconds before the answer (0: the next frame)
//   <call>.failure  when not empty, the call fails with this text
//   <call>.answers  how often the answer arrives (1); 0 is silence, 2 a duplicate
void Answer(std::string_view call, Completion answer);

// The same for a call that crosses the network: it also fails when the online switch is off at the time of the answer.
void AnswerOverNetwork(std::string_view call, Completion answer);

}  // namespace mall::sdk
