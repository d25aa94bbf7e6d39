// The program-wide run state that every block reads while it is reset and ticked.
#pragma once

namespace mivo {

// The model time at the start of the step being computed, seconds.
inline double modelTime = 0.0;
// The step of the run under way, seconds.
inline double timeStep = 0.01;
// The length of one page of a run, seconds; kept in project files.
inline double endTime = 10.0;

}  // namespace mivo
