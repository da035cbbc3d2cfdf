#pragma once

#include <stdexcept>

// The one failure that a step reports to its caller. A guarded run is a try
// block; its catch is the recovery point.
class StepFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
