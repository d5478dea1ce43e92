#include "inspectorbenches.h"

#include <cstdio>

void runPresetStoreBench()
{
    std::puts("presetstore: not measured yet");
}
